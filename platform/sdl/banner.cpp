#include "platform/sdl/banner.h"

#include "platform/sdl/sdl_draw.h"
#include "platform/sdl/sdl_gdi.h"

namespace platform {
namespace {

constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kShadow{0, 0, 0, 255};

// The text's glyphs: white on black, one pixel for each pixel of the font.
SDL_Surface* RenderText(const std::string& text) {
    const int width = MeasureUtf8Text(text.c_str(), int(text.size()));
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), TextLineHeight(), 32, kSurfaceFormat);
    if (!s) return nullptr;
    Fill(s, {0, 0, s->w, s->h}, kShadow);
    HDC hdc = CreateSurfaceDC(s);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(255, 255, 255));
    DrawUtf8Text(hdc, 0, 0, text.c_str(), int(text.size()));
    DeleteDC(hdc);
    return s;
}

// Every lit pixel of `glyphs` as a `scale` × `scale` square at (x, y) onwards.
void DrawGlyphs(SDL_Surface* target, const SDL_Surface* glyphs, int x, int y, int scale, SDL_Color c) {
    const auto* pixels = static_cast<const Uint8*>(glyphs->pixels);
    for (int gy = 0; gy < glyphs->h; gy++) {
        const auto* row = reinterpret_cast<const Uint32*>(pixels + gy * glyphs->pitch);
        for (int gx = 0; gx < glyphs->w; gx++) {
            if ((row[gx] & 0xFFFFFF) != 0) Fill(target, {x + gx * scale, y + gy * scale, scale, scale}, c);
        }
    }
}

}  // namespace

void DrawBanner(SDL_Surface* target, int width, int height, const std::string& word,
                const std::string& detail) {
    SDL_Surface* big = RenderText(word);
    if (!big) return;
    const int wordWidth = big->w * kBannerScale;
    const int wordHeight = big->h * kBannerScale;
    const int x = (width - wordWidth) / 2;
    const int y = (height - wordHeight) / 2;
    DrawGlyphs(target, big, x + kBannerScale, y + kBannerScale, kBannerScale, kShadow);
    DrawGlyphs(target, big, x, y, kBannerScale, kWhite);
    SDL_FreeSurface(big);
    if (detail.empty()) return;
    if (SDL_Surface* line = RenderText(detail)) {
        const int lineX = (width - line->w) / 2;
        const int lineY = y + wordHeight + kBannerScale * 2;
        DrawGlyphs(target, line, lineX + 1, lineY + 1, 1, kShadow);
        DrawGlyphs(target, line, lineX, lineY, 1, kWhite);
        SDL_FreeSurface(line);
    }
}

}  // namespace platform
