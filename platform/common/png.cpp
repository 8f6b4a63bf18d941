/*
 * Builds a PNG file in memory from a pixel view. EncodePng lays the rows out as RGB bytes, has the
 * given function compress them, and wraps the result in chunks with PutChunk. StoredZlib can serve
 * as that function, wrapping the bytes without compressing them.
 */
#include "platform/common/png.h"

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

std::uint32_t Crc32(const unsigned char* data, std::size_t size) {
    std::uint32_t crc = ~0u;
    for (std::size_t i = 0; i < size; i++) {
        crc ^= data[i];
        // Subtracting the low bit from 0 gives a mask of all ones or all zeros, so the polynomial
        // is applied without a branch.
        for (int bit = 0; bit < 8; bit++) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back((unsigned char)(value >> shift));
}

// A chunk: length, type, data, and the CRC of type and data.
void PutChunk(Bytes& out, const char type[4], const Bytes& data) {
    PutBigEndian(out, std::uint32_t(data.size()));
    // An index rather than a pointer, because the inserts below may move the buffer.
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian(out, Crc32(out.data() + typeAt, 4 + data.size()));
}

}  // namespace

Bytes EncodePng(const Pixels& pixels, ZlibStream zlib) {
    if (!pixels) return {};
    // Every row starts with filter type 0 (none), then red, green, blue per pixel.
    Bytes raw;
    // A picture 3 wide and 2 high takes 2 * (1 + 9) = 20 bytes.
    raw.reserve(std::size_t(pixels.height) * (1 + std::size_t(pixels.width) * 3));
    for (int y = 0; y < pixels.height; y++) {
        raw.push_back(0);
        const Pixel* row = pixels.Row(y);
        for (int x = 0; x < pixels.width; x++) {
            raw.push_back((unsigned char)(row[x] >> 16));
            raw.push_back((unsigned char)(row[x] >> 8));
            raw.push_back((unsigned char)row[x]);
        }
    }
    const Bytes packed = zlib(raw);
    // Empty can stand for failure because a valid zlib stream has at least a header and a
    // checksum, even for no data.
    if (packed.empty()) return {};

    Bytes header;
    PutBigEndian(header, std::uint32_t(pixels.width));
    PutBigEndian(header, std::uint32_t(pixels.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter set, no interlace
    Bytes file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", packed);
    PutChunk(file, "IEND", {});
    return file;
}

Bytes StoredZlib(const Bytes& raw) {
    Bytes out{0x78, 0x01};
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    // Blocks of at most 65535 bytes, the last one marked.
    std::size_t at = 0;
    // The body runs once even for empty input, which still needs a final block. 70000 bytes make
    // blocks of 65535 and 4465.
    do {
        const std::size_t size = std::min<std::size_t>(raw.size() - at, 65535);
        out.push_back(at + size == raw.size() ? 1 : 0);
        out.push_back((unsigned char)(size & 0xFF));
        out.push_back((unsigned char)(size >> 8));
        // The length is followed by its complement, low byte first: 4465 is written 71 11 8E EE in
        // hex. The closing checksum goes high byte first.
        out.push_back((unsigned char)(~size & 0xFF));
        out.push_back((unsigned char)((~size >> 8) & 0xFF));
        out.insert(out.end(), raw.begin() + std::ptrdiff_t(at), raw.begin() + std::ptrdiff_t(at + size));
        at += size;
    } while (at < raw.size());
    PutBigEndian(out, (b << 16) | a);
    return out;
}

}  // namespace platform
