// The files the program keeps for its user: where they live, how they are written so that
// a crash or a full disk never leaves half a file, how a broken one is kept aside, and
// how two running copies of the program take turns at a shared file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class UserFolder {
    Config,  // settings: $XDG_CONFIG_HOME/skyraid, %APPDATA%\Skyraid
    State,   // what a run leaves behind (replays): $XDG_STATE_HOME/skyraid, %LOCALAPPDATA%\Skyraid
    Data,    // what the user would miss (scores): $XDG_DATA_HOME/skyraid, %APPDATA%\Skyraid
};

// The folder for files of that kind; XDG variables that are unset, empty or relative
// fall back to ~/.config, ~/.local/state and ~/.local/share. Empty when not even the home
// folder is known.
std::filesystem::path UserFolderPath(UserFolder kind);
// The same folder as the user would write it on this system, for help texts:
// "$XDG_CONFIG_HOME/skyraid (~/.config/skyraid when it is not set)", "%APPDATA%\Skyraid".
std::string UserFolderText(UserFolder kind);

// Makes `folder` and its parents. False, with the reason in `error`, when it cannot.
bool MakeFolder(const std::filesystem::path& folder, std::string* error);

// Who may read a file the program writes: anyone the folder lets in, or its owner alone
// (a secret, such as the hall of fame's token).
enum class FileAccess { Shared, OwnerOnly };

// Replaces the file at `path` with `text`: written to a temporary file in the same folder,
// flushed to the disk, then renamed over the old one. On failure the old file is as it
// was, no temporary file is left, and `error` says why.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text,
                         std::string* error, FileAccess access = FileAccess::Shared);

// Makes an empty file at `path`, failing when one is already there: a way to claim a
// name that another copy of the program may be choosing at the same moment.
bool CreateNewFile(const std::filesystem::path& path, std::string* error);

// The whole file. Nothing, with `error` empty, when there is no such file; nothing, with
// the reason in `error`, when it exists but cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error);

// A file that cannot be understood is moved aside, never overwritten: "scores" becomes
// "scores.bad" (or "scores.bad.2", ... when that is taken), and one line on stderr says
// so and why. Returns where it went; empty when it could not be moved.
std::filesystem::path SetAsideBrokenFile(const std::filesystem::path& path, std::string_view why);

// An advisory lock on `path` + ".lock", held from construction to destruction, for a
// read-modify-write of a file that two copies of the program may share. It waits for the
// other copy. Locked() is false when the lock file cannot be made (a read-only folder).
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Locked() const { return m_locked; }

private:
    std::intptr_t m_lock = -1;  // the system's handle of the lock
    bool m_locked = false;
};

}  // namespace platform
