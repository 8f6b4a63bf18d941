// The surface that holds a window's client area, below its menu bar.
// Only platform/sdl/ sees this header (it includes SDL).
#pragma once

#include <SDL.h>

namespace platform {

constexpr SDL_Color kDialogColor{240, 240, 240, 255};  // the plain dialog background

// A client area of `width` × `height` in the plain dialog background; null when SDL
// cannot make it.
SDL_Surface* NewClientSurface(int width, int height);

}  // namespace platform
