// The table of glyphs the browser build draws its texts with: what is written is read
// back the same, and a table that is not whole is refused rather than misread.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/common/glyph_table.h"

namespace {

using platform::GlyphTable;
using platform::GlyphTableEntry;

// Glyphs out of order, one without pixels (a blank), and sizes whose bits do not fill
// whole bytes.
GlyphTable Sample() {
    GlyphTable table;
    table.lineHeight = 16;
    table.glyphs.push_back({U'游', 16, 3, 3, {1, 0, 1, 0, 1, 0, 1, 0, 1}});
    table.glyphs.push_back({U' ', 8, 0, 0, {}});
    table.glyphs.push_back({U'A', 8, 5, 2, {0, 1, 1, 1, 0, 1, 0, 0, 0, 1}});
    return table;
}

TEST(GlyphTable, WhatIsWrittenIsReadBackInCodePointOrder) {
    const GlyphTable sample = Sample();
    const std::vector<std::uint8_t> bytes = platform::EncodeGlyphTable(sample);
    const std::optional<GlyphTable> read = platform::ReadGlyphTable(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->lineHeight, 16);
    ASSERT_EQ(read->glyphs.size(), 3u);
    const char32_t order[] = {U' ', U'A', U'游'};
    for (std::size_t i = 0; i < 3; i++) {
        const GlyphTableEntry& got = read->glyphs[i];
        const GlyphTableEntry& want = *std::find_if(sample.glyphs.begin(), sample.glyphs.end(),
                                                    [&](const GlyphTableEntry& g) { return g.codepoint == order[i]; });
        EXPECT_EQ(got.codepoint, order[i]);
        EXPECT_EQ(got.advance, want.advance);
        EXPECT_EQ(got.width, want.width);
        EXPECT_EQ(got.height, want.height);
        EXPECT_EQ(got.bits, want.bits);
    }
}

TEST(GlyphTable, ABrokenTableIsRefused) {
    const std::vector<std::uint8_t> whole = platform::EncodeGlyphTable(Sample());
    // Cut short anywhere.
    for (std::size_t size = 0; size < whole.size(); size++) {
        EXPECT_FALSE(platform::ReadGlyphTable(std::span(whole.data(), size))) << "cut at " << size;
    }
    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t value;
    };
    const Case cases[] = {
        {"another file", 0, 'X'},
        {"another version", 4, 2},
        {"more glyphs than there are", 8, 4},
        {"code points out of order", 12, 'B'},  // the blank becomes 'B', after 'A'
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = whole;
        bytes[c.at] = c.value;
        EXPECT_FALSE(platform::ReadGlyphTable(bytes)) << c.what;
    }
    std::vector<std::uint8_t> longer = whole;
    longer.push_back(0);
    EXPECT_FALSE(platform::ReadGlyphTable(longer)) << "a byte left over";
}

}  // namespace
