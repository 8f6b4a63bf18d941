/*
 * Draws into pixel views by first cutting the work down to what lies inside the pictures. Fills,
 * outlines and scaled mask squares go through ClipTo. Copies and blends go through ClipCopy, which
 * shifts the source and the destination together so that they stay aligned. The views own nothing;
 * OwnedPixels holds the storage behind its own view.
 */
#include "platform/common/pixels.h"

#include <algorithm>
#include <cstring>

namespace platform {

void OwnedPixels::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // This blackens the picture even at an unchanged size, and may move the storage, so copies of
    // an earlier view must not be used afterwards.
    m_store.assign(std::size_t(width) * std::size_t(height), 0);
    m_view = {m_store.data(), width, height, width};
}

Box ClipTo(const Pixels& target, Box box) {
    const int left = std::max(box.x, 0);
    const int top = std::max(box.y, 0);
    const int right = std::min(box.x + box.w, target.width);
    const int bottom = std::min(box.y + box.h, target.height);
    // Without this a box wholly outside would get a negative size. On a 10 by 8 picture {-5, 2,
    // 20, 10} becomes {0, 2, 10, 6}.
    if (right <= left || bottom <= top) return {left, top, 0, 0};
    return {left, top, right - left, bottom - top};
}

void FillBox(const Pixels& target, Box box, Pixel color) {
    box = ClipTo(target, box);
    for (int y = box.y; y < box.y + box.h; y++) std::fill_n(target.Row(y) + box.x, box.w, color);
}

void FrameBox(const Pixels& target, Box box, Pixel color) {
    FillBox(target, {box.x, box.y, box.w, 1}, color);
    FillBox(target, {box.x, box.y + box.h - 1, box.w, 1}, color);
    FillBox(target, {box.x, box.y, 1, box.h}, color);
    FillBox(target, {box.x + box.w - 1, box.y, 1, box.h}, color);
}

void DrawFocusBox(const Pixels& target, Box box) {
    // The dots count from the box's own corner, so the pattern moves with the box.
    for (int x = box.x; x < box.x + box.w; x += 2) {
        FillBox(target, {x, box.y, 1, 1}, 0);
        FillBox(target, {x, box.y + box.h - 1, 1, 1}, 0);
    }
    for (int y = box.y; y < box.y + box.h; y += 2) {
        FillBox(target, {box.x, y, 1, 1}, 0);
        FillBox(target, {box.x + box.w - 1, y, 1, 1}, 0);
    }
}

bool ClipCopy(const Pixels& to, int& x, int& y, const Pixels& from, Box& source) {
    // With source.x = -3, w = 20 and a picture 10 wide, w becomes 13 here; the next step takes off
    // 3, leaving 10, and moves x right by 3.
    source.w = std::min(source.w, from.width - source.x);
    source.h = std::min(source.h, from.height - source.y);
    if (source.x < 0) {
        source.w += source.x;
        x -= source.x;
        source.x = 0;
    }
    if (source.y < 0) {
        source.h += source.y;
        y -= source.y;
        source.y = 0;
    }
    // A destination starting at -4 loses its first 4 columns, and the source starts 4 further in
    // to match.
    if (x < 0) {
        source.w += x;
        source.x -= x;
        x = 0;
    }
    if (y < 0) {
        source.h += y;
        source.y -= y;
        y = 0;
    }
    // This must come last, once x and y have their final values. When the result is false, the
    // sizes may be zero or negative.
    source.w = std::min(source.w, to.width - x);
    source.h = std::min(source.h, to.height - y);
    return source.w > 0 && source.h > 0;
}

void CopyBox(const Pixels& to, int x, int y, const Pixels& from, Box source) {
    if (!to || !from || !ClipCopy(to, x, y, from, source)) return;
    for (int row = 0; row < source.h; row++) {
        std::memmove(to.Row(y + row) + x, from.Row(source.y + row) + source.x, std::size_t(source.w) * sizeof(Pixel));
    }
}

void CopyBoxKeyed(const Pixels& to, int x, int y, const Pixels& from, Box source, Pixel key) {
    if (!to || !from || !ClipCopy(to, x, y, from, source)) return;
    // The top byte is ignored on both sides of the comparison, but a copied pixel keeps its own.
    key &= 0xFFFFFF;
    for (int row = 0; row < source.h; row++) {
        const Pixel* in = from.Row(source.y + row) + source.x;
        Pixel* out = to.Row(y + row) + x;
        for (int i = 0; i < source.w; i++) {
            if ((in[i] & 0xFFFFFF) != key) out[i] = in[i];
        }
    }
}

void DrawMask(const Pixels& to, int x, int y, const std::uint8_t* mask, int width, int height, Pixel color,
              int scale) {
    if (!to || !mask) return;
    for (int my = 0; my < height; my++) {
        const std::uint8_t* row = mask + std::ptrdiff_t(my) * width;
        for (int mx = 0; mx < width; mx++) {
            if (!row[mx]) continue;
            if (scale == 1) {
                const int px = x + mx, py = y + my;
                if (px >= 0 && py >= 0 && px < to.width && py < to.height) to.Row(py)[px] = color;
            } else {
                // At scale 3 and origin (10, 5), mask pixel (2, 1) fills the 3 by 3 square from
                // (16, 8).
                FillBox(to, {x + mx * scale, y + my * scale, scale, scale}, color);
            }
        }
    }
}

void BlendArgb(const Pixels& to, int x, int y, const Pixels& argb) {
    Box source{0, 0, argb.width, argb.height};
    if (!to || !argb || !ClipCopy(to, x, y, argb, source)) return;
    for (int row = 0; row < source.h; row++) {
        const Pixel* in = argb.Row(source.y + row) + source.x;
        Pixel* out = to.Row(y + row) + x;
        for (int i = 0; i < source.w; i++) {
            const Pixel a = in[i] >> 24;
            if (a == 0) continue;
            Pixel mixed = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                const Pixel s = (in[i] >> shift) & 0xFF, d = (out[i] >> shift) & 0xFF;
                // Source 200 at alpha 128 over 100 gives (25600 + 12700) / 255 = 150, rounded
                // down. Alpha 255 gives the source exactly. The top byte of the result stays 0.
                mixed |= ((s * a + d * (255 - a)) / 255) << shift;
            }
            out[i] = mixed;
        }
    }
}

}  // namespace platform
