// Pixels read back from bitmaps and pictures, to check what a frame shows.
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "platform/gdi.h"
#include "platform/resources.h"

// A bitmap in memory selected into a surface of its own, for drawing on; both go with it.
struct ScratchSurface {
    ScratchSurface(int w, int h) : width(w), height(h) {}
    ~ScratchSurface() {
        SelectObject(hdc, old);
        DeleteObject(bitmap);
        DeleteDC(hdc);
    }
    ScratchSurface(const ScratchSurface&) = delete;
    ScratchSurface& operator=(const ScratchSurface&) = delete;

    void Fill(COLORREF color) {
        HBRUSH brush = CreateSolidBrush(color);
        RECT all{0, 0, width, height};
        FillRect(hdc, &all, brush);
        DeleteObject(brush);
    }

    int width;
    int height;
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(hdc, width, height);
    HGDIOBJ old = SelectObject(hdc, bitmap);
};

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> colors;  // row by row

    COLORREF At(int x, int y) const { return colors[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

inline Pixels ReadBitmap(HBITMAP bitmap) {
    BITMAP bm{};
    GetObjectA(bitmap, sizeof bm, &bm);
    Pixels out{bm.bmWidth, bm.bmHeight, {}};
    HDC hdc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(hdc, bitmap);
    out.colors.reserve(std::size_t(out.width) * std::size_t(out.height));
    for (int y = 0; y < out.height; y++) {
        for (int x = 0; x < out.width; x++) out.colors.push_back(GetPixel(hdc, x, y));
    }
    SelectObject(hdc, old);
    DeleteDC(hdc);
    return out;
}

// One of the program's numbered pictures.
inline Pixels ReadPicture(UINT number) {
    auto bitmap = static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(number), IMAGE_BITMAP, 0, 0, 0));
    Pixels out = ReadBitmap(bitmap);
    DeleteObject(bitmap);
    return out;
}

// White text on black, drawn where the game draws it, in the surface's default font.
inline Pixels RenderText(const char* text, int x, int y) {
    ScratchSurface surface(600, 450);
    SetBkMode(surface.hdc, TRANSPARENT);
    SetTextColor(surface.hdc, RGB(255, 255, 255));
    GbkTextOut(surface.hdc, x, y, text, lstrlenA(text));
    return ReadBitmap(surface.bitmap);
}

using PixelSet = std::set<std::pair<int, int>>;

// How many keyed (not magenta) pixels of `picture`, placed at (left, top) of `frame`,
// the frame does not show; pixels in `ignore` are left out.
inline int PictureMismatches(const Pixels& frame, const Pixels& picture, int left, int top,
                             const PixelSet& ignore = {}) {
    int wrong = 0;
    for (int y = 0; y < picture.height; y++) {
        for (int x = 0; x < picture.width; x++) {
            const COLORREF c = picture.At(x, y);
            if (c == RGB(255, 0, 255) || ignore.count({left + x, top + y})) continue;
            if (frame.At(left + x, top + y) != c) wrong++;
        }
    }
    return wrong;
}

// Pixels where `text` (white on black, from RenderText) has ink; the frame must show
// `color` on each of them, and nowhere else in `box` may it show `color`. Returns the
// number of pixels that break either rule, leaving out `ignore`.
inline int TextMismatches(const Pixels& frame, const Pixels& text, COLORREF color, RECT box,
                          const PixelSet& ignore = {}) {
    int wrong = 0;
    int ink = 0;
    for (int y = box.top; y < box.bottom; y++) {
        for (int x = box.left; x < box.right; x++) {
            if (ignore.count({x, y})) continue;
            const bool inked = text.At(x, y) == RGB(255, 255, 255);
            ink += inked;
            if (inked != (frame.At(x, y) == color)) wrong++;
        }
    }
    return ink == 0 ? -1 : wrong;  // -1: the text drew nothing at all
}
