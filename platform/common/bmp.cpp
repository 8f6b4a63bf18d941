/*
 * Turns a BMP held in memory into top-down 32-bit pixels. The headers are checked against the size
 * of the data and the supported formats before any row is read, so the copying loop needs no
 * checks of its own. Channel masks bring the 32-bit layouts to one order.
 */
#include "platform/common/bmp.h"

#include <bit>
#include <cstring>

namespace platform {
namespace {

// The top byte is made unsigned before the shift, which would otherwise reach an int's sign bit.
std::uint32_t Read32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t Read16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

// The 8-bit value of a channel under `mask` (0 when there is no such channel).
std::uint32_t Channel(std::uint32_t value, std::uint32_t mask) {
    // Also keeps a zero mask from the division below, where max would be 0.
    if (!mask) return 0;
    const int shift = std::countr_zero(mask);
    const std::uint32_t max = mask >> shift;
    // Scales to the full range: 16 under the five-bit mask 0x7C00 becomes 16 * 255 / 31 = 131.
    return ((value & mask) >> shift) * 255 / max;
}

}  // namespace

std::optional<OwnedPixels> DecodeBmp(const std::uint8_t* data, std::size_t size, bool withAlpha) {
    // 54 bytes are the file header's 14 and the smallest info header's 40, enough for the fixed
    // fields read below.
    if (!data || size < 54 || data[0] != 'B' || data[1] != 'M') return std::nullopt;
    const std::uint32_t offset = Read32(data + 10);
    const std::uint32_t headerSize = Read32(data + 14);
    if (headerSize < 40 || 14 + std::size_t(headerSize) > size) return std::nullopt;
    const auto width = std::int32_t(Read32(data + 18));
    const auto rawHeight = std::int32_t(Read32(data + 22));
    const int bits = Read16(data + 28);
    const std::uint32_t compression = Read32(data + 30);
    // Bounding the height on both sides also makes its negation below fit.
    if (width <= 0 || rawHeight == 0 || width > 16384 || rawHeight > 16384 || rawHeight < -16384) return std::nullopt;
    const bool bottomUp = rawHeight > 0;
    const int height = bottomUp ? rawHeight : -rawHeight;
    std::uint32_t masks[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0};
    if (bits == 32 && compression == 3) {  // BI_BITFIELDS
        // The masks start at byte 54, whether inside a longer header or right after one of 40
        // bytes.
        const std::size_t at = headerSize >= 52 ? 14 + 40 : 14 + headerSize;
        if (at + 12 > size) return std::nullopt;
        for (int i = 0; i < 3; i++) masks[i] = Read32(data + at + 4 * i);
        if (headerSize >= 56) masks[3] = Read32(data + 14 + 52);
    } else if (compression != 0 || (bits != 24 && bits != 32)) {
        return std::nullopt;
    }
    // Rows are padded to four bytes: 5 pixels of 24 bits take 15 bytes, stored as 16.
    const std::size_t stride = (std::size_t(width) * std::size_t(bits / 8) + 3) & ~std::size_t(3);
    // The offset is tested first, so the subtraction cannot wrap.
    if (offset > size || std::size_t(height) * stride > size - offset) return std::nullopt;
    OwnedPixels out(width, height);
    const Pixels& view = out.View();
    for (int y = 0; y < height; y++) {
        // In a bottom-up picture of 10 rows, output row 0 comes from stored row 9.
        const std::uint8_t* row = data + offset + std::size_t(bottomUp ? height - 1 - y : y) * stride;
        Pixel* to = view.Row(y);
        for (int x = 0; x < width; x++) {
            std::uint32_t r, g, b, a = 0xFF;
            if (bits == 24) {
                b = row[3 * x];
                g = row[3 * x + 1];
                r = row[3 * x + 2];
            } else {
                const std::uint32_t v = Read32(row + 4 * x);
                r = Channel(v, masks[0]);
                g = Channel(v, masks[1]);
                b = Channel(v, masks[2]);
                if (masks[3]) a = Channel(v, masks[3]);
            }
            to[x] = (withAlpha ? a << 24 : 0) | (r << 16) | (g << 8) | b;
        }
    }
    return out;
}

}  // namespace platform
