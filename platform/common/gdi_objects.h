// What lies behind the drawing handles of gdi.h: bitmaps, brushes, drawing surfaces and
// icons over plain pictures in memory (pixels.h).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/common/pixels.h"
#include "platform/gdi.h"

// Every GDI object starts with its kind, so that an HGDIOBJ can be told apart.
enum class GdiKind : unsigned { Bitmap = 0x42495450, Brush = 0x42525348 };

struct GdiObject {
    GdiKind kind;
};

struct HBITMAP__ : GdiObject {
    platform::OwnedPixels pixels;
    int selections = 0;  // how many surfaces it is selected into
    // The runs of pixels that are not the key colour, row by row, for keyed copies from a
    // picture that is only read: made at the first such copy, forgotten when it is drawn on.
    struct Run {
        std::uint16_t start;
        std::uint16_t length;
    };
    bool runsKnown = false;
    platform::Pixel runsKey = 0;
    std::vector<std::uint32_t> rowRuns;  // row y's runs are runs[rowRuns[y] .. rowRuns[y + 1])
    std::vector<Run> runs;
};

struct HBRUSH__ : GdiObject {
    COLORREF color = 0;
};

struct HDC__ {
    platform::Pixels target;    // where drawing lands: the selected bitmap or a window's
    HBITMAP selected = nullptr;  // null for a window's pixels
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    bool deleted = false;  // waiting in the pool for reuse: deleting it again does nothing
};

// An icon: a 32-bit picture with alpha in the top byte, blended when drawn.
struct HICON__ {
    platform::OwnedPixels argb;
};

namespace platform {

// A bitmap that owns `pixels`.
HBITMAP BitmapFromPixels(OwnedPixels pixels);
// A drawing surface that draws onto `target`, which it does not own (a window's
// pixels). Release it with DeleteDC.
HDC CreatePixelsDC(const Pixels& target);
inline Pixels PixelsOf(HDC hdc) { return hdc ? hdc->target : Pixels{}; }
inline Pixels PixelsOf(HBITMAP bitmap) { return bitmap ? bitmap->pixels.View() : Pixels{}; }

// Draws GBK text with its top-left at (x, y) in the surface's colours (text.cpp).
BOOL DrawGbkText(HDC hdc, int x, int y, const char* text, int length);
// The same for the platform's own texts (menus, dialogs), which are UTF-8.
BOOL DrawUtf8Text(HDC hdc, int x, int y, const char* text, int length);
// UTF-8 text straight onto pixels, transparent, in `color`; `scale` blows up each pixel.
void DrawUtf8Text(const Pixels& target, int x, int y, const char* text, int length, Pixel color, int scale = 1);
// The width in pixels of UTF-8 or GBK text, and the height of a line of text.
int MeasureUtf8Text(const char* text, int length);
int MeasureGbkText(const char* text, int length);
int TextLineHeight();

}  // namespace platform
