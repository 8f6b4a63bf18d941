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

WebSoundBackend::WebSoundBackend()
    : m_commands({PlayableFile,
                  [](const std::string& file) -> DWORD {
                      js_play_music(file.c_str());
                      return 0;
                  },
                  [] { js_stop_music(); }}) {}

DWORD WebSoundBackend::SendCommand(LPCSTR command) { return m_commands.Send(command); }

void WebSoundBackend::SetMuted(bool muted) { js_set_muted(muted ? 1 : 0); }

}  // namespace platform
