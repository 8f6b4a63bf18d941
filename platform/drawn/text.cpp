// Texts drawn from the glyphs of the backend's font (glyphs.h). GBK strings (the game's)
// and UTF-8 strings (the menus' and dialogs') are decoded by the system (text_decode.h).
#include "platform/common/gdi_objects.h"
#include "platform/common/glyphs.h"
#include "platform/common/text_decode.h"

namespace platform {
namespace {

constexpr int kMaxChars = 1024;  // the most a Windows text call draws

// The width at scale 1: three glyphs with an advance of 8 give 24. A caller that draws at a larger
// scale has to multiply the result itself.
int WidthOf(const char32_t* codepoints, int count) {
    int width = 0;
    for (int i = 0; i < count; i++) {
        if (const GlyphMask* glyph = FindGlyph(codepoints[i])) width += glyph->advance;
    }
    return width;
}

// The pen moves by the scaled advance, so with an advance of 8 at scale 2 the third glyph starts
// at x + 32. A null glyph ends the text there.
void DrawGlyphs(const Pixels& target, int x, int y, const char32_t* codepoints, int count, Pixel color,
                int scale) {
    int penX = x;
    for (int i = 0; i < count; i++) {
        const GlyphMask* glyph = FindGlyph(codepoints[i]);
        if (!glyph) return;
        DrawMask(target, penX, y, glyph->bits.data(), glyph->width, glyph->height, color, scale);
        penX += glyph->advance * scale;
    }
}

BOOL DrawText(bool utf8, HDC hdc, int x, int y, const char* text, int length) {
    // The blank stands in for the whole font: if even it has no glyph, nothing is painted and the
    // caller gets FALSE.
    if (!FindGlyph(U' ') || !hdc || !hdc->target) return FALSE;
    char32_t codepoints[kMaxChars];
    const int count = DecodeText(utf8, text, length, codepoints, kMaxChars);
    // The background goes down before the glyphs, or it would cover them. Its box is one line high
    // and as wide as the advances of the same decoded characters.
    if (hdc->bkMode == OPAQUE) {
        FillBox(hdc->target, {x, y, WidthOf(codepoints, count), FontLineHeight()}, PixelOf(hdc->bkColor));
    }
    DrawGlyphs(hdc->target, x, y, codepoints, count, PixelOf(hdc->textColor), 1);
    return TRUE;
}

}  // namespace

BOOL DrawGbkText(HDC hdc, int x, int y, const char* text, int length) {
    return DrawText(false, hdc, x, y, text, length);
}

// A length of 0 is let through and still gives TRUE when there is a font and a surface; only a
// negative one is refused here.
BOOL DrawUtf8Text(HDC hdc, int x, int y, const char* text, int length) {
    if (!text || length < 0) return FALSE;
    return DrawText(true, hdc, x, y, text, length);
}

// Draws straight into a picture, with no surface whose background mode or text colour could apply:
// only glyph pixels are painted, in the given colour.
void DrawUtf8Text(const Pixels& target, int x, int y, const char* text, int length, Pixel color, int scale) {
    if (!text || length <= 0) return;
    char32_t codepoints[kMaxChars];
    const int count = DecodeText(true, text, length, codepoints, kMaxChars);
    DrawGlyphs(target, x, y, codepoints, count, color, scale);
}

namespace {

// Decodes with the same limit as the drawing calls, so a text cut at kMaxChars is measured as cut.
int MeasureText(bool utf8, const char* text, int length) {
    if (!text || length <= 0) return 0;
    char32_t codepoints[kMaxChars];
    const int count = DecodeText(utf8, text, length, codepoints, kMaxChars);
    return WidthOf(codepoints, count);
}

}  // namespace

int MeasureUtf8Text(const char* text, int length) { return MeasureText(true, text, length); }
int MeasureGbkText(const char* text, int length) { return MeasureText(false, text, length); }

int TextLineHeight() { return FontLineHeight(); }

}  // namespace platform
