/*
 * Writes the same UTF-8 bytes to both X title properties of an SDL window, over the display
 * connection SDL holds. Built without X11, it does nothing.
 */
#include "platform/sdl/x11_title.h"

#include <cstring>
#include <initializer_list>

#ifdef SKYRAID_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace platform {

void SetX11WindowName(SDL_Window* window, const char* utf8) {
#ifdef SKYRAID_HAVE_X11
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo fails unless the version is filled in first.
    SDL_VERSION(&info.version);
    if (!window || !utf8 || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const Atom utf8String = XInternAtom(display, "UTF8_STRING", False);
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8);
    const int length = int(std::strlen(utf8));
    for (Atom name : {Atom(XA_WM_NAME), XInternAtom(display, "_NET_WM_NAME", False)}) {
        XChangeProperty(display, info.info.x11.window, name, utf8String, 8, PropModeReplace, bytes, length);
    }
    // Xlib buffers requests, so without this the new title could wait for a later call.
    XFlush(display);
#else
    (void)window;
    (void)utf8;
#endif
}

}  // namespace platform
