// SDL gives an X11 window its title twice: as _NET_WM_NAME in UTF-8, and as the old
// WM_NAME with the UTF-8 bytes typed as Latin-1 (STRING), which tools that read WM_NAME
// show garbled and cannot find; and a title changed before the window first shows does
// not always reach _NET_WM_NAME. This writes both, typed as what they hold.
// Only platform/sdl/ sees this header (it includes SDL).
#pragma once

#include <SDL.h>

namespace platform {

// WM_NAME and _NET_WM_NAME of `window` set to `utf8`, typed UTF8_STRING. Nothing on a
// display that is not X11.
void SetX11WindowName(SDL_Window* window, const char* utf8);

}  // namespace platform
