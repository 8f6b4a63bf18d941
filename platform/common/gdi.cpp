#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/common/gdi_objects.h"

namespace {

using platform::Pixel;
using platform::Pixels;

// Memory surfaces start with this shared 1 x 1 bitmap selected, like the stock bitmap of
// a new surface on Windows. It is never deleted.
HBITMAP StockBitmap() {
    static HBITMAP stock = [] {
        HBITMAP b = platform::BitmapFromPixels(platform::OwnedPixels(1, 1));
        b->selections = 1;  // keeps DeleteObject away from it
        return b;
    }();
    return stock;
}

// Surfaces are created and deleted around every picture drawn; reusing their records
// keeps the frame free of allocations.
// The pools live as long as the process (never destroyed, so never seen as leaks).
std::vector<HDC__*>& FreeSurfaces() {
    static auto* pool = new std::vector<HDC__*>;
    return *pool;
}

// Brushes too are made and deleted on every frame.
std::vector<HBRUSH__*>& FreeBrushes() {
    static auto* pool = new std::vector<HBRUSH__*>;
    return *pool;
}

GdiObject* AsObject(HGDIOBJ object) { return static_cast<GdiObject*>(object); }

// Drawing onto a bitmap makes its runs out of date.
Pixels Drawable(HDC hdc) {
    if (!hdc) return {};
    if (hdc->selected) hdc->selected->runsKnown = false;
    return hdc->target;
}

// The runs of `bitmap`'s pixels that are not `key`.
void KnowRuns(HBITMAP bitmap, Pixel key) {
    if (bitmap->runsKnown && bitmap->runsKey == key) return;
    const Pixels& p = bitmap->pixels.View();
    bitmap->rowRuns.assign(std::size_t(p.height) + 1, 0);
    bitmap->runs.clear();
    for (int y = 0; y < p.height; y++) {
        bitmap->rowRuns[std::size_t(y)] = std::uint32_t(bitmap->runs.size());
        const Pixel* row = p.Row(y);
        for (int x = 0; x < p.width;) {
            if ((row[x] & 0xFFFFFF) == key) {
                x++;
                continue;
            }
            const int start = x;
            while (x < p.width && (row[x] & 0xFFFFFF) != key) x++;
            bitmap->runs.push_back({std::uint16_t(start), std::uint16_t(x - start)});
        }
    }
    bitmap->rowRuns[std::size_t(p.height)] = std::uint32_t(bitmap->runs.size());
    bitmap->runsKey = key;
    bitmap->runsKnown = p.width <= 0xFFFF;
}

// A keyed copy from a picture by its runs: only the pixels to copy are visited.
void CopyRuns(const Pixels& to, int x, int y, HBITMAP from, platform::Box source) {
    const Pixels& in = from->pixels.View();
    for (int row = 0; row < source.h; row++) {
        const std::size_t sy = std::size_t(source.y + row);
        const Pixel* line = in.Row(int(sy));
        Pixel* out = to.Row(y + row) + x - source.x;
        for (std::uint32_t r = from->rowRuns[sy]; r < from->rowRuns[sy + 1]; r++) {
            const int begin = std::max<int>(from->runs[r].start, source.x);
            const int end = std::min<int>(from->runs[r].start + from->runs[r].length, source.x + source.w);
            if (begin < end) std::memcpy(out + begin, line + begin, std::size_t(end - begin) * sizeof(Pixel));
        }
    }
}

bool g_skipDrawing = false;

// One copy, clipped to both surfaces. A copy from a surface onto itself is refused.
BOOL Blit(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
          bool keyed, COLORREF key) {
    if (!dst || !src || width <= 0 || height <= 0) return FALSE;
    const Pixels from = src->target;
    if (!from || dst->target.data == from.data) return FALSE;
    if (g_skipDrawing) return TRUE;
    const Pixels to = Drawable(dst);
    platform::Box source{srcX, srcY, width, height};
    if (!platform::ClipCopy(to, x, y, from, source)) return TRUE;
    if (!keyed) {
        platform::CopyBox(to, x, y, from, source);
    } else if (src->selected) {
        KnowRuns(src->selected, platform::PixelOf(key));
        if (src->selected->runsKnown) {
            CopyRuns(to, x, y, src->selected, source);
        } else {
            platform::CopyBoxKeyed(to, x, y, from, source, platform::PixelOf(key));
        }
    } else {
        platform::CopyBoxKeyed(to, x, y, from, source, platform::PixelOf(key));
    }
    return TRUE;
}

}  // namespace

namespace platform {

HBITMAP BitmapFromPixels(OwnedPixels pixels) {
    auto* bitmap = new HBITMAP__;
    bitmap->kind = GdiKind::Bitmap;
    bitmap->pixels = std::move(pixels);
    return bitmap;
}

HDC CreatePixelsDC(const Pixels& target) {
    HDC hdc = CreateCompatibleDC(nullptr);
    hdc->target = target;
    hdc->selected = nullptr;
    StockBitmap()->selections--;
    return hdc;
}

}  // namespace platform

HDC CreateCompatibleDC(HDC) {
    auto& pool = FreeSurfaces();
    HDC hdc;
    if (pool.empty()) {
        hdc = new HDC__;
    } else {
        hdc = pool.back();
        pool.pop_back();
        *hdc = HDC__{};
    }
    HBITMAP stock = StockBitmap();
    stock->selections++;
    hdc->selected = stock;
    hdc->target = stock->pixels.View();
    return hdc;
}

BOOL DeleteDC(HDC hdc) {
    if (!hdc || hdc->deleted) return FALSE;
    if (hdc->selected) hdc->selected->selections--;
    // A stale handle selects nothing and draws nowhere.
    *hdc = HDC__{};
    hdc->deleted = true;
    FreeSurfaces().push_back(hdc);
    return TRUE;
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
    if (width <= 0 || height <= 0) width = height = 1;
    return platform::BitmapFromPixels(platform::OwnedPixels(width, height));
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    if (!hdc || !object || AsObject(object)->kind != GdiKind::Bitmap || !hdc->selected) {
        return nullptr;  // only bitmaps, and only into memory surfaces
    }
    auto* bitmap = static_cast<HBITMAP>(object);
    HBITMAP previous = hdc->selected;
    previous->selections--;
    bitmap->selections++;
    hdc->selected = bitmap;
    hdc->target = bitmap->pixels.View();
    return previous;
}

BOOL DeleteObject(HGDIOBJ object) {
    if (!object) return FALSE;
    GdiObject* gdi = AsObject(object);
    if (gdi->kind == GdiKind::Brush) {
        gdi->kind = GdiKind{};  // a stale handle no longer looks like a brush
        FreeBrushes().push_back(static_cast<HBRUSH>(object));
        return TRUE;
    }
    if (gdi->kind != GdiKind::Bitmap) return FALSE;
    auto* bitmap = static_cast<HBITMAP>(object);
    if (bitmap->selections > 0) return FALSE;
    bitmap->kind = GdiKind{};  // a stale handle no longer looks like a bitmap
    delete bitmap;
    return TRUE;
}

int GetObjectA(HGDIOBJ object, int size, void* out) {
    if (!object || AsObject(object)->kind != GdiKind::Bitmap) return 0;
    const platform::Pixels& p = static_cast<HBITMAP>(object)->pixels.View();
    BITMAP bm{0, p.width, p.height, LONG(p.pitch * sizeof(platform::Pixel)), 1, 32, nullptr};
    if (!out) return int(sizeof bm);
    if (size < int(sizeof bm)) return 0;
    std::memcpy(out, &bm, sizeof bm);
    return int(sizeof bm);
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
            DWORD rop) {
    if (rop != SRCCOPY) return FALSE;
    return Blit(dst, x, y, width, height, src, srcX, srcY, false, 0);
}

BOOL TransparentBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                    int srcWidth, int srcHeight, UINT keyColor) {
    if (srcWidth != width || srcHeight != height) return FALSE;  // no stretching
    return Blit(dst, x, y, width, height, src, srcX, srcY, true, keyColor);
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    const Pixels p = platform::PixelsOf(hdc);
    if (!p || x < 0 || y < 0 || x >= p.width || y >= p.height) return CLR_INVALID;
    if (g_skipDrawing) return color & 0xFFFFFF;
    Drawable(hdc);
    p.Row(y)[x] = platform::PixelOf(color);
    return color & 0xFFFFFF;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    const Pixels p = platform::PixelsOf(hdc);
    if (!p || x < 0 || y < 0 || x >= p.width || y >= p.height) return CLR_INVALID;
    return platform::ColorOf(p.Row(y)[x]);
}

HBRUSH CreateSolidBrush(COLORREF color) {
    auto& pool = FreeBrushes();
    HBRUSH brush;
    if (pool.empty()) {
        brush = new HBRUSH__;
    } else {
        brush = pool.back();
        pool.pop_back();
    }
    brush->kind = GdiKind::Brush;
    brush->color = color & 0xFFFFFF;
    return brush;
}

int FillRect(HDC hdc, const RECT* rc, HBRUSH brush) {
    if (!hdc || !hdc->target || !rc || !brush) return 0;
    if (rc->right <= rc->left || rc->bottom <= rc->top || g_skipDrawing) return 1;
    platform::FillBox(Drawable(hdc), {rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top},
                      platform::PixelOf(brush->color));
    return 1;
}

int SetBkMode(HDC hdc, int mode) {
    if (!hdc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    int previous = hdc->bkMode;
    hdc->bkMode = mode;
    return previous;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
    if (!hdc) return CLR_INVALID;
    COLORREF previous = hdc->textColor;
    hdc->textColor = color & 0xFFFFFF;
    return previous;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
    if (!hdc) return CLR_INVALID;
    COLORREF previous = hdc->bkColor;
    hdc->bkColor = color & 0xFFFFFF;
    return previous;
}

BOOL GbkTextOut(HDC hdc, int x, int y, LPCSTR text, int length) {
    if (!hdc || !text || length < 0) return FALSE;
    if (g_skipDrawing) return TRUE;
    Drawable(hdc);
    return platform::DrawGbkText(hdc, x, y, text, length);
}

int GbkTextWidth(LPCSTR text, int length) { return platform::MeasureGbkText(text, length); }

void platform::SkipDrawing(bool skip) { g_skipDrawing = skip; }
