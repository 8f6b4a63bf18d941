// The font every text is drawn in: Unifont at 16 pixels, bold, one bit a pixel. Each
// backend gives its glyphs its own way (the desktop renders them from the installed
// font; the browser reads a table made from the same font when it was built); the
// drawing is common (text.cpp), so a text is the same pixels everywhere.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

struct GlyphMask {
    int advance = 0;  // how far the pen moves on
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bits;  // width × height bytes, row after row; nonzero is ink
};

// The glyph of `codepoint` (a blank one, still with an advance, for a character the font
// lacks); null when there is no font at all.
const GlyphMask* FindGlyph(char32_t codepoint);
// The height of a line of text.
int FontLineHeight();

}  // namespace platform
