// SDL gives an X11 window its title twice: as _NET_WM_NAME in UTF-8, and as the old
// WM_NAME with the UTF-8 bytes typed as Latin-1 (STRING), which tools that read WM_NAME
// show garbled and cannot find. This types WM_NAME as what it holds.
// Only platform/sdl/ sees this header (it includes SDL).
#pragma once

#include <SDL.h>

namespace platform {

// WM_NAME of `window` set to `utf8`, typed UTF8_STRING, when it is not plain ASCII
// (which SDL's STRING already holds rightly). Nothing on a display that is not X11.
void SetLegacyWindowName(SDL_Window* window, const char* utf8);

}  // namespace platform
