/*
 * Reads a glyph table once, in the constructor, into a map from codepoint to mask that later
 * lookups only read; bytes that are not a table leave the map empty and each lookup null.
 */
#include "platform/drawn/table_font.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "platform/common/glyph_table.h"

namespace platform {

TableFont::TableFont(std::span<const std::uint8_t> bytes, const char* source) {
    std::optional<GlyphTable> table = ReadGlyphTable(bytes);
    if (!table) {
        std::fprintf(stderr, "skyraid: cannot read the glyphs %s; texts will not be drawn\n", source);
        return;
    }
    m_ok = true;
    m_lineHeight = table->lineHeight;
    for (GlyphTableEntry& entry : table->glyphs) {
        // The bits are moved out of the table, which is spent after this loop; a codepoint listed
        // twice keeps its last entry.
        m_glyphs[entry.codepoint] = GlyphMask{entry.advance, entry.width, entry.height, std::move(entry.bits)};
    }
}

const GlyphMask* TableFont::Find(char32_t codepoint) const {
    if (!m_ok) return nullptr;
    auto it = m_glyphs.find(codepoint);
    if (it == m_glyphs.end()) it = m_glyphs.find(U'?');
    return it == m_glyphs.end() ? nullptr : &it->second;
}

}  // namespace platform
