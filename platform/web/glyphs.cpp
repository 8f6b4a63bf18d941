// The page's font: the glyph table made from the desktop's font when the page was built
// (platform/common/glyph_table.h), preloaded with the page as /skyraid/glyphs.bin. A
// character it lacks is drawn as '?'.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "platform/common/glyph_table.h"
#include "platform/common/glyphs.h"

namespace platform {
namespace {

constexpr const char* kTablePath = "/skyraid/glyphs.bin";

struct PageFont {
    bool ok = false;
    int lineHeight = 16;
    std::unordered_map<char32_t, GlyphMask> glyphs;

    // Lives as long as the program, with its glyphs.
    static PageFont& Get() {
        static auto* font = new PageFont;
        return *font;
    }

private:
    PageFont() {
        std::ifstream in(kTablePath, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::optional<GlyphTable> table = ReadGlyphTable(bytes);
        if (!table) {
            std::fprintf(stderr, "skyraid: cannot read the glyphs %s; texts will not be drawn\n", kTablePath);
            return;
        }
        ok = true;
        lineHeight = table->lineHeight;
        for (GlyphTableEntry& entry : table->glyphs) {
            glyphs[entry.codepoint] = GlyphMask{entry.advance, entry.width, entry.height, std::move(entry.bits)};
        }
    }
};

}  // namespace

const GlyphMask* FindGlyph(char32_t codepoint) {
    PageFont& font = PageFont::Get();
    if (!font.ok) return nullptr;
    auto it = font.glyphs.find(codepoint);
    if (it == font.glyphs.end()) it = font.glyphs.find(U'?');
    return it == font.glyphs.end() ? nullptr : &it->second;
}

int FontLineHeight() { return PageFont::Get().lineHeight; }

}  // namespace platform
