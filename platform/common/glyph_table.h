// A table of the font's glyphs, made when the browser build is built (the host tool
// platform/build_tools/make_glyph_table.cpp renders them with SDL2_ttf from the font the desktop uses,
// as the desktop renders them) and read by the page, which has no font renderer: one
// bit a pixel, the advance of each, and the height of a line.
//
// The file, little-endian: "SKYG", version (u16, 1), line height (u16), the number of
// glyphs (u32); then each glyph in rising code point order: code point (u32), advance,
// width and height (u16 each), and width × height bits, row after row, the first pixel
// in the top bit of a byte, padded to a whole byte at the end of the glyph.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

struct GlyphTableEntry {
    char32_t codepoint = 0;
    int advance = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bits;  // width × height bytes, row after row; nonzero is ink
};

struct GlyphTable {
    int lineHeight = 0;
    std::vector<GlyphTableEntry> glyphs;  // in rising code point order
};

// The file's bytes for `table`, its glyphs put in code point order.
std::vector<std::uint8_t> EncodeGlyphTable(GlyphTable table);
// The table in `bytes`; nothing when they are not a whole table of this version (a wrong
// start, a glyph cut short, code points out of order, bytes left over).
std::optional<GlyphTable> ReadGlyphTable(std::span<const std::uint8_t> bytes);

}  // namespace platform
