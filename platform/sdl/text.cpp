// The default font of a drawing surface: Unifont at 16 pixels, bold. GBK strings (the
// game's) and UTF-8 strings (the menus' and dialogs') are decoded with iconv; each
// glyph is rendered once, white, and tinted per call.
#include <SDL_ttf.h>
#include <iconv.h>

#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <unordered_map>

#include "platform/sdl/sdl_gdi.h"

namespace {

constexpr const char* kDefaultFontPath = "/usr/share/fonts/opentype/unifont/unifont.otf";
constexpr int kFontSize = 16;

struct Glyph {
    SDL_Surface* image = nullptr;  // white on transparent; null for a blank glyph
    int advance = 0;
};

class DefaultFont {
public:
    // Lives as long as the process, with its glyphs.
    static DefaultFont& Get() {
        // Built on first use, so the font is opened when a text is first drawn or measured.
        // Nothing deletes it, so the glyph references handed out stay good until the process ends.
        static auto* font = new DefaultFont;
        return *font;
    }

    bool ok() const { return m_font != nullptr; }
    int height() const { return m_height; }

    // Looks the glyph up by code point and renders it on the first request only. It needs an open
    // font, so callers test ok() first.
    const Glyph& GlyphOf(Uint32 codepoint) {
        auto it = m_glyphs.find(codepoint);
        if (it != m_glyphs.end()) return it->second;
        Glyph glyph;
        int minx, maxx, miny, maxy;
        if (TTF_GlyphMetrics32(m_font, codepoint, &minx, &maxx, &miny, &maxy, &glyph.advance) != 0) {
            // A code point without metrics still moves the pen by half the font size, 16 / 2 = 8
            // pixels.
            glyph.advance = kFontSize / 2;
        }
        SDL_Surface* rendered = TTF_RenderGlyph32_Solid(m_font, codepoint, SDL_Color{255, 255, 255, 255});
        if (rendered) {
            // Solid rendering gives an 8-bit palette image. As ARGB it has alpha in every pixel,
            // so blending leaves the background between the strokes alone.
            glyph.image = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(rendered);
            if (glyph.image) SDL_SetSurfaceBlendMode(glyph.image, SDL_BLENDMODE_BLEND);
        }
        // Blank and failed glyphs are stored too, so they are not rendered again. References into
        // an unordered_map survive later insertions, which lets callers keep the result.
        return m_glyphs.emplace(codepoint, glyph).first->second;
    }

    // GBK or UTF-8 bytes to code points, at most `capacity` of them; what cannot be
    // decoded becomes '?'. Returns how many were written.
    int Decode(bool utf8, const char* text, int length, char32_t* out, int capacity) {
        iconv_t converter = utf8 ? m_fromUtf8 : m_fromGbk;
        int count = 0;
        if (converter == iconv_t(-1)) {
            // Without a converter ASCII passes through and every other byte becomes '?', so a
            // two-byte GBK character shows as two of them.
            for (int i = 0; i < length && count < capacity; i++) {
                out[count++] = Uint8(text[i]) < 0x80 ? Uint8(text[i]) : U'?';
            }
            return count;
        }
        // Puts the shared converter back in its initial state, so that nothing of an earlier
        // string carries over.
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(text);
        size_t inLeft = size_t(length);
        while (inLeft > 0 && count < capacity) {
            char* outPtr = reinterpret_cast<char*>(out + count);
            size_t outLeft = size_t(capacity - count) * sizeof(char32_t);
            const size_t before = outLeft;
            // iconv moves `in` and `inLeft` past what it converted and stops at the first bad
            // byte. For UTF-8 'A', 0xFF, 'B' the first pass writes A, the branch below writes '?'
            // and skips one byte, and the second pass writes B: three code points.
            size_t r = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
            count += int((before - outLeft) / sizeof(char32_t));
            if (r == size_t(-1) && errno != E2BIG && count < capacity) {  // an undecodable byte
                out[count++] = U'?';
                in++;
                inLeft--;
            } else if (r == size_t(-1)) {
                // The output is full; the rest of the text is dropped.
                break;
            }
        }
        return count;
    }

private:
    DefaultFont() {
        const char* path = std::getenv("SKYRAID_FONT");
        // An empty SKYRAID_FONT counts as unset.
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
        // UTF-32LE is named with its byte order so that iconv writes no byte-order mark, which
        // would count as a character. Each four-byte unit then lands in one char32_t.
        m_fromGbk = iconv_open("UTF-32LE", "GBK");
        m_fromUtf8 = iconv_open("UTF-32LE", "UTF-8");
    }

    TTF_Font* m_font = nullptr;
    // Stays at the nominal size when no font opens, so TextLineHeight() still gives a usable line.
    int m_height = kFontSize;
    iconv_t m_fromGbk = iconv_t(-1);
    iconv_t m_fromUtf8 = iconv_t(-1);
    std::unordered_map<Uint32, Glyph> m_glyphs;
};

}  // namespace

namespace platform {
namespace {

constexpr int kMaxChars = 1024;  // the most a Windows text call draws

BOOL DrawText(bool utf8, HDC hdc, int x, int y, const char* text, int length) {
    DefaultFont& font = DefaultFont::Get();
    SDL_Surface* target = SurfaceOf(hdc);
    if (!font.ok() || !target) return FALSE;
    char32_t codepoints[kMaxChars];
    const int count = font.Decode(utf8, text, length, codepoints, kMaxChars);
    // The background has to be filled before any glyph is drawn, so the advances are added up
    // first: three glyphs of 8 pixels make a box 24 wide and one line high.
    if (hdc->bkMode == OPAQUE) {
        int width = 0;
        for (int i = 0; i < count; i++) width += font.GlyphOf(codepoints[i]).advance;
        SDL_Rect box{x, y, width, font.height()};
        COLORREF bk = hdc->bkColor;
        SDL_FillRect(target, &box, SDL_MapRGB(target->format, GetRValue(bk), GetGValue(bk), GetBValue(bk)));
    }
    COLORREF color = hdc->textColor;
    int penX = x;
    for (int i = 0; i < count; i++) {
        const Glyph& glyph = font.GlyphOf(codepoints[i]);
        if (glyph.image) {
            // The image is shared by all calls and keeps the last tint, so the colour is set
            // before each blit. White times the text colour gives exactly that colour.
            SDL_SetSurfaceColorMod(glyph.image, GetRValue(color), GetGValue(color), GetBValue(color));
            // Made anew for each glyph, because SDL_BlitSurface writes the clipped rectangle back
            // into it; the pen position is kept apart in penX.
            SDL_Rect at{penX, y, glyph.image->w, glyph.image->h};
            SDL_BlitSurface(glyph.image, nullptr, target, &at);
        }
        penX += glyph.advance;
    }
    return TRUE;
}

}  // namespace

BOOL DrawGbkText(HDC hdc, int x, int y, const char* text, int length) {
    return DrawText(false, hdc, x, y, text, length);
}

BOOL DrawUtf8Text(HDC hdc, int x, int y, const char* text, int length) {
    if (!text || length < 0) return FALSE;
    return DrawText(true, hdc, x, y, text, length);
}

int MeasureUtf8Text(const char* text, int length) {
    DefaultFont& font = DefaultFont::Get();
    if (!font.ok() || !text || length <= 0) return 0;
    char32_t codepoints[kMaxChars];
    // Decodes with the same limit as DrawText and adds the same advances, so the width matches
    // what DrawUtf8Text draws, also for a text that is cut off.
    const int count = font.Decode(true, text, length, codepoints, kMaxChars);
    int width = 0;
    for (int i = 0; i < count; i++) width += font.GlyphOf(codepoints[i]).advance;
    return width;
}

int TextLineHeight() { return DefaultFont::Get().height(); }

}  // namespace platform
