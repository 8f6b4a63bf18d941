// Pictures in memory and the few ways anything is drawn into them. Every picture is
// 32 bits a pixel, 0x00RRGGBB: the bitmaps and drawing surfaces of gdi.h, a window's
// client area, the frame a backend puts on the screen. The same code draws them in
// every backend, so that a frame is the same pixels on the desktop, in the simulator
// and in the browser.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/win_types.h"

namespace platform {

using Pixel = std::uint32_t;

constexpr Pixel PixelOf(COLORREF c) {
    return (Pixel(GetRValue(c)) << 16) | (Pixel(GetGValue(c)) << 8) | Pixel(GetBValue(c));
}
constexpr Pixel PixelOf(int r, int g, int b) { return (Pixel(r) << 16) | (Pixel(g) << 8) | Pixel(b); }
constexpr COLORREF ColorOf(Pixel p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }

struct Point {
    int x = 0;
    int y = 0;
};

struct Box {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

// A view of pixels someone owns: `pitch` pixels from one row to the next.
struct Pixels {
    Pixel* data = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;

    Pixel* Row(int y) const { return data + std::ptrdiff_t(y) * pitch; }
    explicit operator bool() const { return data != nullptr; }
};

// A picture that owns its pixels, black when made.
class OwnedPixels {
public:
    OwnedPixels() = default;
    OwnedPixels(int width, int height) { Resize(width, height); }
    void Resize(int width, int height);
    const Pixels& View() const { return m_view; }
    int Width() const { return m_view.width; }
    int Height() const { return m_view.height; }

private:
    std::vector<Pixel> m_store;
    Pixels m_view;
};

// `box` clipped to the picture.
Box ClipTo(const Pixels& target, Box box);

void FillBox(const Pixels& target, Box box, Pixel color);
// A one-pixel outline just inside `box`.
void FrameBox(const Pixels& target, Box box, Pixel color);
// The dotted outline of the control with the keyboard focus: every other pixel, black.
void DrawFocusBox(const Pixels& target, Box box);

// Clips a copy of `source` (a box of `from`) to (x, y) in `to` against both pictures,
// moving all three as needed; false when nothing is left to copy.
bool ClipCopy(const Pixels& to, int& x, int& y, const Pixels& from, Box& source);
// Copies `source` (a box of `from`) to (x, y) in `to`, clipped to both pictures.
void CopyBox(const Pixels& to, int x, int y, const Pixels& from, Box source);
// The same, leaving out every source pixel equal to `key`.
void CopyBoxKeyed(const Pixels& to, int x, int y, const Pixels& from, Box source, Pixel key);

// Sets to `color` each pixel of `to` under a nonzero byte of `mask` (`width` × `height`
// bytes, row after row) placed at (x, y), each mask pixel a `scale` × `scale` square.
void DrawMask(const Pixels& to, int x, int y, const std::uint8_t* mask, int width, int height, Pixel color,
              int scale = 1);

// Blends an ARGB picture (an icon: alpha in the top byte) over `to` at (x, y).
void BlendArgb(const Pixels& to, int x, int y, const Pixels& argb);

}  // namespace platform
