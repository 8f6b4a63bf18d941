// The desktop's font: Unifont at 16 pixels, bold, rendered by SDL2_ttf from the installed
// font, each glyph once, into the one-bit masks the common text drawing takes.
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "platform/common/glyphs.h"

namespace platform {
namespace {

constexpr const char* kDefaultFontPath = "/usr/share/fonts/opentype/unifont/unifont.otf";
constexpr int kFontSize = 16;

class DesktopFont {
public:
    // Lives as long as the process, with its glyphs.
    static DesktopFont& Get() {
        static auto* font = new DesktopFont;
        return *font;
    }

    bool ok() const { return m_font != nullptr; }
    int height() const { return m_height; }

    const GlyphMask& GlyphOf(char32_t codepoint) {
        auto it = m_glyphs.find(codepoint);
        if (it != m_glyphs.end()) return it->second;
        GlyphMask glyph;
        int minx, maxx, miny, maxy;
        if (TTF_GlyphMetrics32(m_font, Uint32(codepoint), &minx, &maxx, &miny, &maxy, &glyph.advance) != 0) {
            glyph.advance = kFontSize / 2;
        }
        // A solid rendering has two colours: index 0 is the paper, anything else ink.
        if (SDL_Surface* rendered = TTF_RenderGlyph32_Solid(m_font, Uint32(codepoint), SDL_Color{255, 255, 255, 255})) {
            glyph.width = rendered->w;
            glyph.height = rendered->h;
            glyph.bits.resize(std::size_t(rendered->w) * std::size_t(rendered->h));
            SDL_LockSurface(rendered);
            for (int y = 0; y < rendered->h; y++) {
                const auto* row = static_cast<const Uint8*>(rendered->pixels) + y * rendered->pitch;
                for (int x = 0; x < rendered->w; x++) glyph.bits[std::size_t(y * rendered->w + x)] = row[x] != 0;
            }
            SDL_UnlockSurface(rendered);
            SDL_FreeSurface(rendered);
        }
        return m_glyphs.emplace(codepoint, std::move(glyph)).first->second;
    }

private:
    DesktopFont() {
        const char* path = std::getenv("SKYRAID_FONT");
        if (!path || !*path) path = kDefaultFontPath;
        if (!TTF_WasInit() && TTF_Init() != 0) {
            std::fprintf(stderr, "skyraid: cannot start the font renderer: %s\n", TTF_GetError());
        } else if (!(m_font = TTF_OpenFont(path, kFontSize))) {
            std::fprintf(stderr,
                         "skyraid: cannot open the font %s (%s); texts will not be drawn. "
                         "Install the package fonts-unifont.\n",
                         path, TTF_GetError());
        } else {
            TTF_SetFontStyle(m_font, TTF_STYLE_BOLD);
            m_height = TTF_FontHeight(m_font);
        }
    }

    TTF_Font* m_font = nullptr;
    int m_height = kFontSize;
    std::unordered_map<char32_t, GlyphMask> m_glyphs;
};

}  // namespace

const GlyphMask* FindGlyph(char32_t codepoint) {
    DesktopFont& font = DesktopFont::Get();
    return font.ok() ? &font.GlyphOf(codepoint) : nullptr;
}

int FontLineHeight() { return DesktopFont::Get().height(); }

}  // namespace platform
