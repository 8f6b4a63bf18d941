// Texts drawn from the glyphs of the backend's font (glyphs.h). GBK strings (the game's)
// and UTF-8 strings (the menus' and dialogs') are decoded with iconv.
#include <iconv.h>

#include <cerrno>

#include "platform/common/gdi_objects.h"
#include "platform/common/glyphs.h"

namespace platform {
namespace {

constexpr int kMaxChars = 1024;  // the most a Windows text call draws

// GBK or UTF-8 bytes to code points, at most `capacity` of them; what cannot be decoded
// becomes '?'. Returns how many were written.
int Decode(bool utf8, const char* text, int length, char32_t* out, int capacity) {
    // The converters live as long as the process.
    static const iconv_t fromGbk = iconv_open("UTF-32LE", "GBK");
    static const iconv_t fromUtf8 = iconv_open("UTF-32LE", "UTF-8");
    iconv_t converter = utf8 ? fromUtf8 : fromGbk;
    int count = 0;
    if (converter == iconv_t(-1)) {
        for (int i = 0; i < length && count < capacity; i++) {
            out[count++] = static_cast<unsigned char>(text[i]) < 0x80 ? static_cast<unsigned char>(text[i]) : U'?';
        }
        return count;
    }
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(text);
    size_t inLeft = size_t(length);
    while (inLeft > 0 && count < capacity) {
        char* outPtr = reinterpret_cast<char*>(out + count);
        size_t outLeft = size_t(capacity - count) * sizeof(char32_t);
        const size_t before = outLeft;
        size_t r = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
        count += int((before - outLeft) / sizeof(char32_t));
        if (r == size_t(-1) && errno != E2BIG && count < capacity) {  // an undecodable byte
            out[count++] = U'?';
            in++;
            inLeft--;
        } else if (r == size_t(-1)) {
            break;
        }
    }
    return count;
}

int WidthOf(const char32_t* codepoints, int count) {
    int width = 0;
    for (int i = 0; i < count; i++) {
        if (const GlyphMask* glyph = FindGlyph(codepoints[i])) width += glyph->advance;
    }
    return width;
}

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
    if (!FindGlyph(U' ') || !hdc || !hdc->target) return FALSE;
    char32_t codepoints[kMaxChars];
    const int count = Decode(utf8, text, length, codepoints, kMaxChars);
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

BOOL DrawUtf8Text(HDC hdc, int x, int y, const char* text, int length) {
    if (!text || length < 0) return FALSE;
    return DrawText(true, hdc, x, y, text, length);
}

void DrawUtf8Text(const Pixels& target, int x, int y, const char* text, int length, Pixel color, int scale) {
    if (!text || length <= 0) return;
    char32_t codepoints[kMaxChars];
    const int count = Decode(true, text, length, codepoints, kMaxChars);
    DrawGlyphs(target, x, y, codepoints, count, color, scale);
}

namespace {

int MeasureText(bool utf8, const char* text, int length) {
    if (!text || length <= 0) return 0;
    char32_t codepoints[kMaxChars];
    const int count = Decode(utf8, text, length, codepoints, kMaxChars);
    return WidthOf(codepoints, count);
}

}  // namespace

int MeasureUtf8Text(const char* text, int length) { return MeasureText(true, text, length); }
int MeasureGbkText(const char* text, int length) { return MeasureText(false, text, length); }

int TextLineHeight() { return FontLineHeight(); }

}  // namespace platform
