// A font read from a glyph table (glyph_table.h) as the common text drawing takes it: the
// page's, from the file its build made, and the headless programs', from the same table
// built into them. A character the table lacks is drawn as '?'.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>

#include "platform/common/glyphs.h"

namespace platform {

class TableFont {
public:
    // The font of the table in `bytes`; `source` names it in the line on stderr when they
    // are not a table, and then no text is drawn.
    TableFont(std::span<const std::uint8_t> bytes, const char* source);

    // What FindGlyph and FontLineHeight give (glyphs.h).
    const GlyphMask* Find(char32_t codepoint) const;
    int LineHeight() const { return m_lineHeight; }

private:
    bool m_ok = false;
    int m_lineHeight = 16;
    std::unordered_map<char32_t, GlyphMask> m_glyphs;
};

}  // namespace platform
