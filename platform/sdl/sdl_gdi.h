// What lies behind the drawing handles. Only platform/sdl/ sees this header (it includes SDL).
#pragma once

#include <SDL.h>

#include "platform/gdi.h"

// Every GDI object starts with its kind, so that an HGDIOBJ can be told apart.
enum class GdiKind : unsigned { Bitmap = 0x42495450, Brush = 0x42525348 };

struct GdiObject {
    GdiKind kind;
};

struct HBITMAP__ : GdiObject {
    SDL_Surface* surface = nullptr;  // owned
    int selections = 0;              // how many surfaces it is selected into
};

struct HBRUSH__ : GdiObject {
    COLORREF color = 0;
};

struct HDC__ {
    SDL_Surface* target = nullptr;  // where drawing lands: the selected bitmap or a window
    HBITMAP selected = nullptr;     // null for a window's surface
    HBITMAP own = nullptr;          // the 1 x 1 bitmap a memory surface starts with
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    bool deleted = false;  // waiting in the pool for reuse: deleting it again does nothing
};

// An icon: a 32-bit picture with alpha, blended when drawn.
struct HICON__ {
    SDL_Surface* surface = nullptr;  // owned, SDL_PIXELFORMAT_ARGB8888
};

namespace platform {

// The one pixel format of every bitmap and drawing surface.
constexpr Uint32 kSurfaceFormat = SDL_PIXELFORMAT_XRGB8888;

// Wraps a surface (already in kSurfaceFormat) as a bitmap that owns it.
HBITMAP BitmapFromSurface(SDL_Surface* surface);
// A drawing surface that draws onto `target`, which it does not own (a window's pixels).
// Release it with DeleteDC.
HDC CreateSurfaceDC(SDL_Surface* target);
inline SDL_Surface* SurfaceOf(HDC hdc) { return hdc ? hdc->target : nullptr; }
inline SDL_Surface* SurfaceOf(HBITMAP bitmap) { return bitmap ? bitmap->surface : nullptr; }

// Draws GBK text with its top-left at (x, y) (text.cpp).
BOOL DrawGbkText(HDC hdc, int x, int y, const char* text, int length);
// The same for the platform's own texts (menus, dialogs), which are UTF-8.
BOOL DrawUtf8Text(HDC hdc, int x, int y, const char* text, int length);
// The width in pixels of UTF-8 text, and the height of a line of text.
int MeasureUtf8Text(const char* text, int length);
int TextLineHeight();

}  // namespace platform
