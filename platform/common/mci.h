// The parts of sound playback that need no audio device: turning a sound name into a
// file path, and reading a media-control command string.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"

namespace platform {

// Media-control error codes, as the Windows multimedia library numbers them.
constexpr DWORD kMciUnrecognizedKeyword = 259;
constexpr DWORD kMciUnrecognizedCommand = 261;
constexpr DWORD kMciHardware = 262;
constexpr DWORD kMciInvalidDeviceName = 263;
constexpr DWORD kMciMissingParameter = 273;
constexpr DWORD kMciFileNotFound = 275;
constexpr DWORD kMciDuplicateAlias = 289;
constexpr DWORD kMciInvalidFile = 296;

// A sound name as the game writes it ("musics\Missile.wav") as a path relative to the
// working directory ("musics/Missile.wav"). Either slash separates; empty components
// and "." are dropped. Absolute paths, drive letters and ".." are refused, so a name
// can never reach outside the working directory.
std::optional<std::string> ResolveSoundPath(std::string_view name);

// The key a sound file is known by: its resolved path in lower case, because the game
// names its files the way Windows does, without regard to case.
std::string SoundKey(std::string_view resolvedPath);

struct MciCommand {
    enum class Verb { Open, Play, Close };
    Verb verb;
    std::string device;  // what "open" opens (a file name), or the device or alias named
    std::string alias;   // "open … alias <name>"; empty otherwise
};

// Reads "open <file> [type <t>] [alias <a>]", "play <device>" and "close <device>".
// Words are separated by blanks; a double-quoted word may hold blanks. Verbs and
// keywords are not case-sensitive. On failure `error` holds the media-control code.
std::optional<MciCommand> ParseMciCommand(std::string_view command, DWORD* error);

// The media-control commands over the aliases they open, the same wherever the backend
// plays the music itself (SDL2_mixer, the page): "open" makes a file ready under its
// alias, "play" plays it once from its beginning, "close" (or "close all") stops it if
// it was the one playing. The backend says how.
class MciAliases {
public:
    struct Player {
        // What to play for the sound file at `path` (ResolveSoundPath's); nothing, with the
        // media-control error in `error`, when it cannot be played.
        std::function<std::optional<std::string>(const std::string& path, DWORD* error)> prepare;
        // Plays what `prepare` gave, once, from its beginning, returning at once; 0 or an error.
        std::function<DWORD(const std::string& music)> play;
        std::function<void()> stop;
    };

    explicit MciAliases(Player player) : m_player(std::move(player)) {}
    // 0, or the media-control error.
    DWORD Send(LPCSTR command);

private:
    DWORD Open(const MciCommand& command);
    DWORD Play(const MciCommand& command);
    DWORD Close(const MciCommand& command);

    Player m_player;
    std::map<std::string, std::string> m_aliases;  // open devices: lower-case alias → what prepare gave
    std::string m_playing;                          // the alias last played
};

}  // namespace platform
