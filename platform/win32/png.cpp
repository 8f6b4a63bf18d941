// Saving a bitmap as a PNG picture. No compression library comes with the system, so
// the pixels go into stored (uncompressed) deflate blocks: bigger files, same picture.
#include "platform/win32/backend.h"

#include <cstdio>
#include <cstdint>
#include <vector>

#include "platform/win32/drawing_handles.h"

namespace {

std::uint32_t Crc32(const unsigned char* data, std::size_t size, std::uint32_t crc = 0) {
    crc = ~crc;
    for (std::size_t i = 0; i < size; i++) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; bit++) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBigEndian(std::vector<unsigned char>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back((unsigned char)(value >> shift));
}

void PutChunk(std::vector<unsigned char>& out, const char type[4], const std::vector<unsigned char>& data) {
    PutBigEndian(out, std::uint32_t(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian(out, Crc32(out.data() + typeAt, 4 + data.size()));
}

// A zlib stream of stored blocks, at most 65535 bytes each.
std::vector<unsigned char> StoredZlib(const std::vector<unsigned char>& raw) {
    std::vector<unsigned char> out{0x78, 0x01};
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    std::size_t at = 0;
    do {
        const std::size_t size = std::min<std::size_t>(raw.size() - at, 65535);
        out.push_back(at + size == raw.size() ? 1 : 0);
        out.push_back((unsigned char)(size & 0xFF));
        out.push_back((unsigned char)(size >> 8));
        out.push_back((unsigned char)(~size & 0xFF));
        out.push_back((unsigned char)((~size >> 8) & 0xFF));
        out.insert(out.end(), raw.begin() + std::ptrdiff_t(at), raw.begin() + std::ptrdiff_t(at + size));
        at += size;
    } while (at < raw.size());
    PutBigEndian(out, (b << 16) | a);
    return out;
}

}  // namespace

namespace platform::win32 {

bool SavePixelsPng(const Pixels& pixels, const char* path) {
    if (!pixels || !path) return false;
    const int width = pixels.width;
    const int height = pixels.height;
    std::vector<unsigned char> raw;
    raw.reserve(std::size_t(height) * (1 + 3 * std::size_t(width)));
    for (int y = 0; y < height; y++) {
        raw.push_back(0);  // no filter
        const Pixel* row = pixels.Row(y);
        for (int x = 0; x < width; x++) {
            raw.push_back((unsigned char)(row[x] >> 16));
            raw.push_back((unsigned char)(row[x] >> 8));
            raw.push_back((unsigned char)row[x]);
        }
    }
    std::vector<unsigned char> header;
    PutBigEndian(header, std::uint32_t(width));
    PutBigEndian(header, std::uint32_t(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    std::vector<unsigned char> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", StoredZlib(raw));
    PutChunk(png, "IEND", {});

    std::FILE* file = _wfopen(Widen(path).c_str(), L"wb");
    if (!file) return false;
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace platform::win32
