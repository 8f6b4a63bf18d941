#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/common/client_bitmap.h"
#include "platform/sdl/sdl_gdi.h"

namespace {

// Memory surfaces start with this shared 1 x 1 bitmap selected, like the stock bitmap of
// a new surface on Windows. It is never deleted.
HBITMAP StockBitmap() {
    static HBITMAP stock = [] {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, platform::kSurfaceFormat);
        HBITMAP b = platform::BitmapFromSurface(s);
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

Uint32 MapColor(const SDL_Surface* surface, COLORREF c) {
    return SDL_MapRGB(surface->format, GetRValue(c), GetGValue(c), GetBValue(c));
}

// One blit, clipped to both surfaces by SDL. A copy from a surface onto itself is not
// supported by SDL and is refused.
BOOL Blit(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
          bool keyed, COLORREF key) {
    SDL_Surface* to = platform::SurfaceOf(dst);
    SDL_Surface* from = platform::SurfaceOf(src);
    if (!to || !from || to == from || width <= 0 || height <= 0) return FALSE;
    if (keyed) {
        // A run-length-encoded picture is made of the runs of the key colour it was
        // encoded with, even while its key is off, and is decoded by filling in that
        // colour. SDL encodes it again only when the key is switched on or off, not
        // when the colour changes: a new colour would be ignored, and the picture's
        // old key pixels later filled in with the new one. Locking decodes it with
        // the colour it was encoded with; unlocking encodes it with the new one.
        const Uint32 wanted = MapColor(from, key);
        Uint32 current = 0;
        if (SDL_GetColorKey(from, &current) != 0 || current != wanted) {
            SDL_LockSurface(from);
            SDL_SetColorKey(from, SDL_TRUE, wanted);
            SDL_UnlockSurface(from);
        }
    } else {
        SDL_SetColorKey(from, SDL_FALSE, 0);
    }
    SDL_Rect source{srcX, srcY, width, height};
    SDL_Rect target{x, y, width, height};
    return SDL_BlitSurface(from, &source, to, &target) == 0 ? TRUE : FALSE;
}

}  // namespace

namespace platform {

HBITMAP BitmapFromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    auto* bitmap = new HBITMAP__;
    bitmap->kind = GdiKind::Bitmap;
    bitmap->surface = surface;
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    return bitmap;
}

HDC CreateSurfaceDC(SDL_Surface* target) {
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
    hdc->target = stock->surface;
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
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, platform::kSurfaceFormat);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
    return platform::BitmapFromSurface(s);
}

// Every bitmap here is 32-bit and starts black, so a memory window's is one like any other.
HBITMAP platform::CreateClientBitmap(int width, int height) { return CreateCompatibleBitmap(nullptr, width, height); }

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    if (!hdc || !object || AsObject(object)->kind != GdiKind::Bitmap || !hdc->selected) {
        return nullptr;  // only bitmaps, and only into memory surfaces
    }
    auto* bitmap = static_cast<HBITMAP>(object);
    HBITMAP previous = hdc->selected;
    previous->selections--;
    bitmap->selections++;
    hdc->selected = bitmap;
    hdc->target = bitmap->surface;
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
    SDL_FreeSurface(bitmap->surface);
    bitmap->kind = GdiKind{};  // a stale handle no longer looks like a bitmap
    delete bitmap;
    return TRUE;
}

int GetObjectA(HGDIOBJ object, int size, void* out) {
    if (!object || AsObject(object)->kind != GdiKind::Bitmap) return 0;
    const SDL_Surface* s = static_cast<HBITMAP>(object)->surface;
    BITMAP bm{0, s->w, s->h, s->pitch, 1, 32, nullptr};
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
    SDL_Surface* s = platform::SurfaceOf(hdc);
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return CLR_INVALID;
    SDL_Rect one{x, y, 1, 1};
    SDL_FillRect(s, &one, MapColor(s, color));
    return color & 0xFFFFFF;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    SDL_Surface* s = platform::SurfaceOf(hdc);
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return CLR_INVALID;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    const Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    Uint8 r, g, b;
    SDL_GetRGB(pixel, s->format, &r, &g, &b);
    return RGB(r, g, b);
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
    SDL_Surface* s = platform::SurfaceOf(hdc);
    if (!s || !rc || !brush) return 0;
    if (rc->right <= rc->left || rc->bottom <= rc->top) return 1;
    SDL_Rect area{rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top};
    SDL_FillRect(s, &area, MapColor(s, brush->color));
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

BOOL TextOutA(HDC hdc, int x, int y, LPCSTR text, int length) {
    if (!hdc || !text || length < 0) return FALSE;
    return platform::DrawGbkText(hdc, x, y, text, length);
}

int wsprintfA(LPSTR out, LPCSTR format, ...) {
    // The Windows call writes at most 1024 characters.
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(out, 1025, format, args);
    va_end(args);
    return n > 1024 ? 1024 : n;
}

int lstrlenA(LPCSTR text) { return text ? int(std::strlen(text)) : 0; }
