// The start and end of a run over SDL, the display, and the message box.
#include "platform/dialog.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/common/backend.h"
#include "platform/resources.h"
#include "platform/sdl/gamepad.h"
#include "platform/sdl/mixer_sound.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/x11_errors.h"
#include "platform/templates.h"

namespace {

// The program file's name without its extension, as the class library names the
// application when no string gives it a title.
std::string ProgramName() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec || self.stem().empty() ? std::string("skyraid") : self.stem().string();
}

}  // namespace

namespace platform {

std::unique_ptr<SoundBackend> StartBackend() { return std::make_unique<MixerSoundBackend>(); }

void StopBackend() { SDL_Quit(); }

}  // namespace platform

namespace {

bool DrawsIntoMemory(const char* driver) {
    return driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy");
}

// Starts SDL's video on a display someone can see. Finding no real display at once,
// SDL settles for drawing into memory, where the game would run unseen; so unless that
// was asked for by name (the tests do), the real drivers are tried once more by name
// before giving up.
bool StartVideo(std::string* why) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *why = SDL_GetError();
        return false;
    }
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!DrawsIntoMemory(driver) || (asked && *asked)) return true;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    *why = "no X11 or Wayland display";
    for (const char* name : {"x11", "wayland"}) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, name);
        const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
        if (started) return true;
        *why += std::string("; ") + name + ": " + SDL_GetError();
    }
    return false;
}

}  // namespace

BOOL AfxInitDisplay() {
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // SDL's software renderer (where there is no GPU) hands its pixels straight to the X
    // server, not to software GL through one more texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    platform::TolerateLateWakeups();
    std::string why;
    if (!StartVideo(&why)) {
        std::fprintf(stderr, "%s: cannot open the display: %s\n", ProgramName().c_str(), why.c_str());
        return FALSE;
    }
    SDL_StopTextInput();  // keys only; no input method
    platform::StartGamepads();
    return TRUE;
}

int AfxMessageBox(LPCSTR text, UINT type) {
    const std::string caption = ProgramName();
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text ? text : "");
    const Uint32 flags = (type & MB_ICONWARNING) ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_INFORMATION;
    SDL_ShowSimpleMessageBox(flags, caption.c_str(), text ? text : "", nullptr);
    return IDOK;
}

