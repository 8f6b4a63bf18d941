// PNG files compressed with zlib (common/png.h).
#include "platform/png.h"

#include <zlib.h>

#include <cstdio>

#include "platform/common/gdi_objects.h"
#include "platform/common/png.h"

namespace {

platform::Bytes Compress(const platform::Bytes& raw) {
    // compressBound gives the worst case; compress2 then overwrites size with the bytes really
    // used, so the buffer is cut to that.
    uLongf size = compressBound(uLong(raw.size()));
    platform::Bytes packed(size);
    if (compress2(packed.data(), &size, raw.data(), uLong(raw.size()), Z_BEST_SPEED) != Z_OK) return {};
    packed.resize(size);
    return packed;
}

bool SavePixels(const platform::Pixels& pixels, const char* path) {
    const platform::Bytes file = platform::EncodePng(pixels, Compress);
    if (file.empty() || !path) return false;
    std::FILE* out = std::fopen(path, "wb");
    if (!out) return false;
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // fclose stands first so that the stream is closed even after a short write; its result counts
    // too, because buffered bytes may fail to reach the file only then.
    return std::fclose(out) == 0 && written;
}

}  // namespace

namespace platform {

bool SavePng(HBITMAP bitmap, const char* path) { return SavePixels(PixelsOf(bitmap), path); }

}  // namespace platform
