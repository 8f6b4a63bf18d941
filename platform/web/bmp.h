// Reading the embedded pictures (Windows BMP files: 24 bits a pixel, or 32 with alpha,
// uncompressed or with the usual bit fields, either way up). The desktop has SDL for it.
// Only platform/web/ sees this header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

struct DecodedBmp {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;  // rows top to bottom; alpha 0xFF where the file has none
};

// Nothing for a file it cannot read.
std::optional<DecodedBmp> DecodeBmp(const unsigned char* data, std::size_t size);

}  // namespace platform
