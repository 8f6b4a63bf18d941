// The page's font: the glyph table made from the desktop's font when the page was built
// (platform/common/glyph_table.h), preloaded with the page as /skyraid/glyphs.bin.
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/drawn/table_font.h"

namespace platform {
namespace {

constexpr const char* kTablePath = "/skyraid/glyphs.bin";

// Lives as long as the program, with its glyphs.
const TableFont& PageFont() {
    static const TableFont* font = [] {
        std::ifstream in(kTablePath, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return new TableFont(bytes, kTablePath);
    }();
    return *font;
}

}  // namespace

const GlyphMask* FindGlyph(char32_t codepoint) { return PageFont().Find(codepoint); }

int FontLineHeight() { return PageFont().LineHeight(); }

}  // namespace platform
