#include "platform/png.h"

#include <zlib.h>

#include <cstdio>
#include <vector>

#include "platform/common/gdi_objects.h"

namespace {

void PutBigEndian(std::vector<unsigned char>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back((unsigned char)(value >> shift));
}

// A chunk: length, type, data, and the CRC of type and data.
void PutChunk(std::vector<unsigned char>& out, const char type[4], const unsigned char* data,
              std::size_t size) {
    PutBigEndian(out, std::uint32_t(size));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (size > 0) out.insert(out.end(), data, data + size);
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, out.data() + typeAt, uInt(4 + size));
    PutBigEndian(out, std::uint32_t(crc));
}

bool SavePixels(const platform::Pixels& pixels, const char* path) {
    if (!pixels || !path) return false;
    const int width = pixels.width;
    const int height = pixels.height;

    // Every row starts with filter type 0 (none), then red, green, blue per pixel.
    std::vector<unsigned char> raw;
    raw.reserve(std::size_t(height) * (1 + std::size_t(width) * 3));
    for (int y = 0; y < height; y++) {
        raw.push_back(0);
        const platform::Pixel* row = pixels.Row(y);
        for (int x = 0; x < width; x++) {
            raw.push_back((unsigned char)(row[x] >> 16));
            raw.push_back((unsigned char)(row[x] >> 8));
            raw.push_back((unsigned char)row[x]);
        }
    }

    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), Z_BEST_SPEED) != Z_OK) {
        return false;
    }

    std::vector<unsigned char> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    PutBigEndian(header, std::uint32_t(width));
    PutBigEndian(header, std::uint32_t(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter set, no interlace
    PutChunk(file, "IHDR", header.data(), header.size());
    PutChunk(file, "IDAT", packed.data(), packedSize);
    PutChunk(file, "IEND", nullptr, 0);

    std::FILE* out = std::fopen(path, "wb");
    if (!out) return false;
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    return std::fclose(out) == 0 && written;
}

}  // namespace

namespace platform {

bool SavePng(HBITMAP bitmap, const char* path) { return SavePixels(PixelsOf(bitmap), path); }

bool SavePng(HDC hdc, const char* path) { return SavePixels(PixelsOf(hdc), path); }

}  // namespace platform
