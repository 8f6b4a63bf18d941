#include "platform/sdl/x11_title.h"

#include <cstring>

#ifdef SKYRAID_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace platform {

void SetLegacyWindowName(SDL_Window* window, const char* utf8) {
#ifdef SKYRAID_HAVE_X11
    if (!window || !utf8) return;
    const std::size_t length = std::strlen(utf8);
    bool ascii = true;
    for (std::size_t i = 0; i < length; i++) ascii = ascii && static_cast<unsigned char>(utf8[i]) < 0x80;
    if (ascii) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    XChangeProperty(display, info.info.x11.window, XA_WM_NAME, XInternAtom(display, "UTF8_STRING", False), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(utf8), int(length));
    XFlush(display);
#else
    (void)window;
    (void)utf8;
#endif
}

}  // namespace platform
