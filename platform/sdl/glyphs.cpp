// The desktop's font, rendered from the installed Unifont as it is needed, each glyph
// once (glyph_render.h), into the one-bit masks the common text drawing takes.
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "platform/sdl/glyph_render.h"

namespace platform {
namespace {

constexpr const char* kDefaultFontPath = "/usr/share/fonts/opentype/unifont/unifont.otf";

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
        return m_glyphs.emplace(codepoint, RenderGlyph(m_font, codepoint)).first->second;
    }

private:
    DesktopFont() {
        const char* path = std::getenv("SKYRAID_FONT");
        if (!path || !*path) path = kDefaultFontPath;
        if (!(m_font = OpenGlyphFont(path))) {
            std::fprintf(stderr,
                         "skyraid: cannot open the font %s (%s); texts will not be drawn. "
                         "Install the package fonts-unifont.\n",
                         path, TTF_GetError());
        } else {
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
