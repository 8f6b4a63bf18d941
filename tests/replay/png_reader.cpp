#include "png_reader.h"

#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::uint32_t BigEndian(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace

bool ReadPng(const std::string& path, Pixels& out, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) {
        error = path + ": not a PNG file";
        return false;
    }
    int width = 0, height = 0, channels = 0;
    std::vector<unsigned char> packed;
    bool ended = false;
    for (std::size_t at = 8; at + 12 <= bytes.size() && !ended;) {
        const std::uint32_t length = BigEndian(&bytes[at]);
        if (at + 12 + length > bytes.size()) break;
        const std::string type(bytes.begin() + long(at) + 4, bytes.begin() + long(at) + 8);
        const unsigned char* data = &bytes[at + 8];
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), &bytes[at + 4], uInt(4 + length));
        if (crc != BigEndian(data + length)) {
            error = path + ": bad CRC in chunk " + type;
            return false;
        }
        if (type == "IHDR") {
            width = int(BigEndian(data));
            height = int(BigEndian(data + 4));
            if (data[8] != 8 || (data[9] != 2 && data[9] != 6) || data[12] != 0) {
                error = path + ": only 8-bit RGB or RGBA without interlace is read";
                return false;
            }
            channels = data[9] == 2 ? 3 : 4;
        } else if (type == "IDAT") {
            packed.insert(packed.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    if (!ended || width <= 0 || height <= 0) {
        error = path + ": truncated";
        return false;
    }
    const std::size_t stride = std::size_t(width) * std::size_t(channels);
    std::vector<unsigned char> raw(std::size_t(height) * (stride + 1));
    uLongf rawSize = uLongf(raw.size());
    if (uncompress(raw.data(), &rawSize, packed.data(), uLong(packed.size())) != Z_OK ||
        rawSize != raw.size()) {
        error = path + ": bad image data";
        return false;
    }
    std::vector<unsigned char> previous(stride, 0), row(stride);
    out = Pixels{width, height, {}};
    out.colors.reserve(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; y++) {
        const unsigned char* line = &raw[std::size_t(y) * (stride + 1)];
        const int filter = line[0];
        for (std::size_t i = 0; i < stride; i++) {
            const int a = i >= std::size_t(channels) ? row[i - std::size_t(channels)] : 0;
            const int b = previous[i];
            const int c = i >= std::size_t(channels) ? previous[i - std::size_t(channels)] : 0;
            int predicted = 0;
            switch (filter) {
                case 0: predicted = 0; break;
                case 1: predicted = a; break;
                case 2: predicted = b; break;
                case 3: predicted = (a + b) / 2; break;
                case 4: predicted = Paeth(a, b, c); break;
                default:
                    error = path + ": unknown row filter";
                    return false;
            }
            row[i] = (unsigned char)(line[1 + i] + predicted);
        }
        for (int x = 0; x < width; x++) {
            const unsigned char* p = &row[std::size_t(x) * std::size_t(channels)];
            out.colors.push_back(RGB(p[0], p[1], p[2]));
        }
        previous = row;
    }
    return true;
}
