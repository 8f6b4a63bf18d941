#include "platform/web/web_sound.h"

#include <emscripten.h>

#include <filesystem>
#include <optional>

#include "platform/common/mci.h"

namespace platform {
namespace {

EM_JS(void, js_play_effect, (const char* path), {
    skyraidAudio.playEffect(UTF8ToString(path));
});

EM_JS(void, js_play_music, (const char* path), {
    skyraidAudio.playMusic(UTF8ToString(path));
});

EM_JS(void, js_stop_music, (), {
    skyraidAudio.stopMusic();
});

EM_JS(void, js_set_muted, (int muted), {
    skyraidAudio.setMuted(muted != 0);
});

bool IsFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) && !ec;
}

// The file the page plays for `path`: a MIDI file is heard as the recording made of it
// when the page was built, beside it with the extension .ogg.
std::optional<std::string> PlayableFile(const std::string& path, DWORD* error) {
    std::filesystem::path file(path);
    const std::string extension = SoundKey(file.extension().string());
    if (extension == ".mid" || extension == ".midi") {
        file.replace_extension(".ogg");
        if (IsFile(file.string())) return file.string();
    } else if (IsFile(path)) {
        return path;
    }
    std::error_code ec;
    *error = std::filesystem::exists(path, ec) ? kMciInvalidFile : kMciFileNotFound;
    return std::nullopt;
}

}  // namespace

BOOL WebSoundBackend::PlaySound(LPCSTR sound, DWORD) {
    if (!sound) return FALSE;
    const std::optional<std::string> path = ResolveSoundPath(sound);
    if (!path || !IsFile(*path)) return FALSE;  // no alert sound in the page
    js_play_effect(path->c_str());
    return TRUE;
}

DWORD WebSoundBackend::SendCommand(LPCSTR command) {
    DWORD error = 0;
    const std::optional<MciCommand> parsed = ParseMciCommand(command ? command : "", &error);
    if (!parsed) return error;
    switch (parsed->verb) {
        case MciCommand::Verb::Open: {
            const std::string alias = SoundKey(parsed->alias.empty() ? parsed->device : parsed->alias);
            if (m_aliases.count(alias)) return kMciDuplicateAlias;
            const std::optional<std::string> path = ResolveSoundPath(parsed->device);
            if (!path) return kMciFileNotFound;
            const std::optional<std::string> file = PlayableFile(*path, &error);
            if (!file) return error;
            m_aliases[alias] = *file;
            return 0;
        }
        case MciCommand::Verb::Play: {
            auto it = m_aliases.find(SoundKey(parsed->device));
            if (it == m_aliases.end()) return kMciInvalidDeviceName;
            // Once, from the beginning; the call returns at once.
            js_play_music(it->second.c_str());
            m_playingAlias = it->first;
            return 0;
        }
        case MciCommand::Verb::Close: {
            const std::string alias = SoundKey(parsed->device);
            if (alias == "all") {
                if (!m_aliases.empty()) js_stop_music();
                m_aliases.clear();
                m_playingAlias.clear();
                return 0;
            }
            auto it = m_aliases.find(alias);
            if (it == m_aliases.end()) return kMciInvalidDeviceName;
            if (m_playingAlias == alias) {
                js_stop_music();
                m_playingAlias.clear();
            }
            m_aliases.erase(it);
            return 0;
        }
    }
    return kMciUnrecognizedCommand;
}

void WebSoundBackend::SetMuted(bool muted) { js_set_muted(muted ? 1 : 0); }

}  // namespace platform
