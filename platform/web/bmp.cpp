/*
 * Turns the bytes of a BMP file into ARGB pixels. The header fields are read and checked first,
 * and the buffer must hold all the rows before memory for the picture is taken. One pass then
 * converts the rows, and a second fills in alpha if none was found. A failed check gives no
 * picture at all.
 */
#include "platform/web/bmp.h"

#include <cstdlib>

namespace platform {
namespace {

// Builds the number lowest byte first, so neither alignment nor the machine's byte order matters:
// 36 00 00 00 in hex gives 54.
std::uint32_t Read(const unsigned char* at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; i++) value |= std::uint32_t(at[i]) << (8 * i);
    return value;
}

constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kBitFields = 3;
constexpr int kLargestSide = 1 << 14;

}  // namespace

std::optional<DecodedBmp> DecodeBmp(const unsigned char* data, std::size_t size) {
    if (!data || size < 54 || data[0] != 'B' || data[1] != 'M') return std::nullopt;
    const std::uint32_t offset = Read(data + 10, 4);
    const std::uint32_t header = Read(data + 14, 4);
    const auto width = std::int32_t(Read(data + 18, 4));
    const auto rawHeight = std::int32_t(Read(data + 22, 4));
    const std::uint32_t bits = Read(data + 28, 2);
    const std::uint32_t compression = Read(data + 30, 4);
    const bool bottomUp = rawHeight > 0;
    const int height = std::abs(rawHeight);
    if (header < 40 || width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) return std::nullopt;
    if (!((bits == 24 && compression == kRgb) || (bits == 32 && (compression == kRgb || compression == kBitFields)))) {
        return std::nullopt;
    }
    // 32-bit pictures keep blue, green, red and alpha in that order, the only layout the
    // pictures' tools write (bit fields 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000).
    const std::size_t bytesPerPixel = bits / 8;
    // Stored rows are padded to a multiple of four bytes: three 24-bit pixels take 9 bytes, so the
    // stride is 12.
    const std::size_t stride = (std::size_t(width) * bytesPerPixel + 3) & ~std::size_t(3);
    // Testing the offset first keeps the unsigned subtraction from wrapping round.
    if (offset > size || size - offset < stride * std::size_t(height)) return std::nullopt;
    DecodedBmp picture{width, height, std::vector<std::uint32_t>(std::size_t(width) * std::size_t(height))};
    bool anyAlpha = false;
    for (int y = 0; y < height; y++) {
        // Bottom-up files store the last row first: with 10 rows, y 0 reads stored row 9.
        const unsigned char* row = data + offset + stride * std::size_t(bottomUp ? height - 1 - y : y);
        std::uint32_t* out = picture.argb.data() + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; x++) {
            const unsigned char* p = row + std::size_t(x) * bytesPerPixel;
            const std::uint32_t alpha = bits == 32 ? p[3] : 0xFFu;
            anyAlpha = anyAlpha || alpha != 0;
            out[x] = (alpha << 24) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
        }
    }
    // A 32-bit picture whose alpha is nought everywhere has none: it is opaque.
    if (!anyAlpha) {
        for (std::uint32_t& pixel : picture.argb) pixel |= 0xFF000000u;
    }
    return picture;
}

}  // namespace platform
