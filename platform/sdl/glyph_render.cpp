/*
 * Opens a bold font and turns single characters into masks of one entry per pixel, stored row by
 * row. RenderGlyph needs a font that OpenGlyphFont returned non-null. Measuring and rendering fail
 * separately, so a glyph can have an advance and no bits.
 */
#include "platform/sdl/glyph_render.h"

namespace platform {

TTF_Font* OpenGlyphFont(const char* path) {
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    TTF_Font* font = TTF_OpenFont(path, kFontSize);
    if (font) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    return font;
}

GlyphMask RenderGlyph(TTF_Font* font, char32_t codepoint) {
    GlyphMask glyph;
    int minx, maxx, miny, maxy;
    if (TTF_GlyphMetrics32(font, Uint32(codepoint), &minx, &maxx, &miny, &maxy, &glyph.advance) != 0) {
        glyph.advance = kFontSize / 2;
    }
    // A solid rendering has two colours: index 0 is the paper, anything else ink.
    if (SDL_Surface* rendered = TTF_RenderGlyph32_Solid(font, Uint32(codepoint), SDL_Color{255, 255, 255, 255})) {
        glyph.width = rendered->w;
        glyph.height = rendered->h;
        glyph.bits.resize(std::size_t(rendered->w) * std::size_t(rendered->h));
        SDL_LockSurface(rendered);
        for (int y = 0; y < rendered->h; y++) {
            // SDL may pad its rows, so reading steps by pitch and writing by width: with w 7 and
            // pitch 8, pixel (2, 3) comes from byte 26 and goes to entry 23.
            const auto* row = static_cast<const Uint8*>(rendered->pixels) + y * rendered->pitch;
            for (int x = 0; x < rendered->w; x++) glyph.bits[std::size_t(y * rendered->w + x)] = row[x] != 0;
        }
        SDL_UnlockSurface(rendered);
        SDL_FreeSurface(rendered);
    }
    return glyph;
}

}  // namespace platform
