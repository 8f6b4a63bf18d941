/*
 * Packs a table of one-bit glyphs into bytes and unpacks it again. Put and Reader mirror each
 * other, moving numbers lowest byte first, so the machine's own byte order and struct padding play
 * no part. The encoder sorts and then writes; the decoder takes the same fields in the same order
 * and gives up at the first that does not fit, so its caller gets a whole table or nothing.
 */
#include "platform/common/glyph_table.h"

#include <algorithm>

namespace platform {
namespace {

constexpr std::uint8_t kMagic[4] = {'S', 'K', 'Y', 'G'};
constexpr unsigned kVersion = 1;
// A glyph larger than this is taken for a broken file.
constexpr unsigned kMaxSide = 256;

// Writes the low `bytes` bytes of value and drops the rest: 0x0102 in 2 bytes becomes 02 01.
void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; i++) out.push_back(std::uint8_t(value >> (8 * i)));
}

// m_at never passes the end of m_bytes, so the subtraction that gives the bytes left cannot wrap.
// The bytes stay the caller's and must outlive the reader.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
    bool Take(int bytes, std::uint32_t& value) {
        if (m_bytes.size() - m_at < std::size_t(bytes)) return false;
        value = 0;
        for (int i = 0; i < bytes; i++) value |= std::uint32_t(m_bytes[m_at + std::size_t(i)]) << (8 * i);
        m_at += std::size_t(bytes);
        return true;
    }
    // An empty span means either too few bytes left or a count of 0, so callers compare the size
    // they got with the size they asked for.
    std::span<const std::uint8_t> TakeBytes(std::size_t count) {
        if (m_bytes.size() - m_at < count) return {};
        const auto taken = m_bytes.subspan(m_at, count);
        m_at += count;
        return taken;
    }
    bool AtEnd() const { return m_at == m_bytes.size(); }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_at = 0;
};

}  // namespace

std::vector<std::uint8_t> EncodeGlyphTable(GlyphTable table) {
    // ReadGlyphTable insists on strictly rising code points, so the entries must also be distinct.
    std::sort(table.glyphs.begin(), table.glyphs.end(),
              [](const GlyphTableEntry& a, const GlyphTableEntry& b) { return a.codepoint < b.codepoint; });
    std::vector<std::uint8_t> out(std::begin(kMagic), std::end(kMagic));
    Put(out, kVersion, 2);
    Put(out, std::uint32_t(table.lineHeight), 2);
    Put(out, std::uint32_t(table.glyphs.size()), 4);
    for (const GlyphTableEntry& glyph : table.glyphs) {
        Put(out, std::uint32_t(glyph.codepoint), 4);
        Put(out, std::uint32_t(glyph.advance), 2);
        Put(out, std::uint32_t(glyph.width), 2);
        Put(out, std::uint32_t(glyph.height), 2);
        const std::size_t pixels = std::size_t(glyph.width) * std::size_t(glyph.height);
        std::vector<std::uint8_t> packed((pixels + 7) / 8, 0);
        // Ink missing from a short bits vector is written as blank. Pixel 9 lands in byte 1 as
        // 0x80 >> 1 = 0x40.
        for (std::size_t i = 0; i < pixels && i < glyph.bits.size(); i++) {
            if (glyph.bits[i]) packed[i / 8] |= std::uint8_t(0x80u >> (i % 8));
        }
        out.insert(out.end(), packed.begin(), packed.end());
    }
    return out;
}

std::optional<GlyphTable> ReadGlyphTable(std::span<const std::uint8_t> bytes) {
    Reader in(bytes);
    const auto magic = in.TakeBytes(4);
    if (magic.size() != 4 || !std::equal(magic.begin(), magic.end(), std::begin(kMagic))) return std::nullopt;
    std::uint32_t version, lineHeight, count;
    if (!in.Take(2, version) || version != kVersion || !in.Take(2, lineHeight) || !in.Take(4, count)) {
        return std::nullopt;
    }
    GlyphTable table;
    table.lineHeight = int(lineHeight);
    // Nothing is reserved from count, so a false huge count fails at the first missing glyph
    // instead of allocating for it.
    for (std::uint32_t n = 0; n < count; n++) {
        std::uint32_t codepoint, advance, width, height;
        if (!in.Take(4, codepoint) || !in.Take(2, advance) || !in.Take(2, width) || !in.Take(2, height)) {
            return std::nullopt;
        }
        // Caps a glyph at 65536 pixels, or 8192 packed bytes, before its memory is set aside.
        if (width > kMaxSide || height > kMaxSide) return std::nullopt;
        if (!table.glyphs.empty() && codepoint <= std::uint32_t(table.glyphs.back().codepoint)) return std::nullopt;
        const std::size_t pixels = std::size_t(width) * height;
        const auto packed = in.TakeBytes((pixels + 7) / 8);
        if (packed.size() != (pixels + 7) / 8) return std::nullopt;
        GlyphTableEntry glyph{char32_t(codepoint), int(advance), int(width), int(height), {}};
        glyph.bits.resize(pixels);
        for (std::size_t i = 0; i < pixels; i++) glyph.bits[i] = (packed[i / 8] >> (7 - i % 8)) & 1u;
        table.glyphs.push_back(std::move(glyph));
    }
    if (!in.AtEnd()) return std::nullopt;
    return table;
}

}  // namespace platform
