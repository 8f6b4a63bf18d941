/*
 * Turns media-control command strings into calls on a backend player. Send parses the text, then
 * hands the result to Open, Play or Close, which share a map of open aliases and the name of the
 * one last played. Files go through ResolveSoundPath before the player sees them, and aliases go
 * through SoundKey, so they match in any case. Each step returns 0 or an error code, and a command
 * that fails leaves the map as it was.
 */
#include "platform/common/mci.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// Blank-separated words; a word in double quotes keeps its blanks. Nothing when a
// quote is left open.
std::optional<std::vector<std::string>> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            i++;
        } else if (text[i] == '"') {
            const std::size_t close = text.find('"', i + 1);
            if (close == std::string_view::npos) return std::nullopt;
            // The quotes themselves are dropped, and "" gives an empty word rather than none.
            words.emplace_back(text.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            std::size_t end = i;
            while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) end++;
            words.emplace_back(text.substr(i, end - i));
            i = end;
        }
    }
    return words;
}

}  // namespace

std::optional<std::string> ResolveSoundPath(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return std::nullopt;
    if (name.size() >= 2 && name[1] == ':') return std::nullopt;  // "C:…"
    std::string path;
    std::size_t start = 0;
    // With <=, a name ending in a slash takes one more turn with an empty part, which is skipped.
    // The loop ends because start becomes name.size() + 1 after the last part.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") {
            // A zero byte would end the path early wherever it is used as a C string.
            if (part.find('\0') != std::string_view::npos) return std::nullopt;
            if (!path.empty()) path += '/';
            path += part;
        }
        start = end + 1;
    }
    // Names such as "." or "./" leave no component, so there is no file to name.
    if (path.empty()) return std::nullopt;
    return path;
}

std::string SoundKey(std::string_view resolvedPath) { return Lower(resolvedPath); }

// `error` may be null; the code then goes to a local that is thrown away. On success it is set to
// 0.
std::optional<MciCommand> ParseMciCommand(std::string_view command, DWORD* error) {
    DWORD ignored = 0;
    DWORD& err = error ? *error : ignored;
    const auto words = SplitWords(command);
    if (!words || words->empty()) {
        err = kMciUnrecognizedCommand;
        return std::nullopt;
    }
    const std::string verb = Lower((*words)[0]);
    MciCommand result{};
    if (verb == "open") {
        result.verb = MciCommand::Verb::Open;
    } else if (verb == "play") {
        result.verb = MciCommand::Verb::Play;
    } else if (verb == "close") {
        result.verb = MciCommand::Verb::Close;
    } else {
        err = kMciUnrecognizedCommand;
        return std::nullopt;
    }
    if (words->size() < 2) {
        err = kMciMissingParameter;
        return std::nullopt;
    }
    result.device = (*words)[1];
    // Only "open" takes further words; play ranges, repeats and waiting are not
    // offered, so no command can hold the game up.
    for (std::size_t i = 2; i < words->size(); i += 2) {
        const std::string keyword = Lower((*words)[i]);
        const bool known = result.verb == MciCommand::Verb::Open &&
                           (keyword == "alias" || keyword == "type");
        if (!known) {
            err = kMciUnrecognizedKeyword;
            return std::nullopt;
        }
        if (i + 1 >= words->size()) {
            err = kMciMissingParameter;
            return std::nullopt;
        }
        if (keyword == "alias") result.alias = (*words)[i + 1];
    }
    err = 0;
    return result;
}

DWORD MciAliases::Send(LPCSTR command) {
    DWORD error = 0;
    const std::optional<MciCommand> parsed = ParseMciCommand(command ? command : "", &error);
    if (!parsed) return error;
    switch (parsed->verb) {
        case MciCommand::Verb::Open: return Open(*parsed);
        case MciCommand::Verb::Play: return Play(*parsed);
        case MciCommand::Verb::Close: return Close(*parsed);
    }
    return kMciUnrecognizedCommand;
}

DWORD MciAliases::Open(const MciCommand& command) {
    // Without an alias, the file name as written in the command becomes the name that play and
    // close must use.
    const std::string alias = SoundKey(command.alias.empty() ? command.device : command.alias);
    if (m_aliases.count(alias)) return kMciDuplicateAlias;
    const std::optional<std::string> path = ResolveSoundPath(command.device);
    if (!path) return kMciFileNotFound;
    DWORD error = 0;
    const std::optional<std::string> music = m_player.prepare(*path, &error);
    if (!music) return error;
    // The alias is entered only after prepare succeeds, so a failed open can be tried again under
    // the same name.
    m_aliases[alias] = *music;
    return 0;
}

DWORD MciAliases::Play(const MciCommand& command) {
    auto it = m_aliases.find(SoundKey(command.device));
    if (it == m_aliases.end()) return kMciInvalidDeviceName;
    if (const DWORD error = m_player.play(it->second)) return error;
    // Set only once play has succeeded; after a failure the earlier alias still counts as the one
    // playing.
    m_playing = it->first;
    return 0;
}

DWORD MciAliases::Close(const MciCommand& command) {
    const std::string alias = SoundKey(command.device);
    // "all" is checked before the map is searched, and succeeds even when nothing is open.
    if (alias == "all") {
        if (!m_aliases.empty()) m_player.stop();
        m_aliases.clear();
        m_playing.clear();
        return 0;
    }
    auto it = m_aliases.find(alias);
    if (it == m_aliases.end()) return kMciInvalidDeviceName;
    // Closing an alias that is not the last one played leaves the current music running.
    if (m_playing == alias) {
        m_player.stop();
        m_playing.clear();
    }
    m_aliases.erase(it);
    return 0;
}

}  // namespace platform
