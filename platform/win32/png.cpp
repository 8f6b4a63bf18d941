// PNG files of stored blocks (common/png.h): no compression library comes with the system.
#include "platform/win32/backend.h"

#include <cstdio>

#include "platform/common/png.h"
#include "platform/win32/drawing_handles.h"

namespace platform::win32 {

bool SavePixelsPng(const Pixels& pixels, const char* path) {
    const Bytes file = EncodePng(pixels, StoredZlib);
    if (file.empty() || !path) return false;
    std::FILE* out = _wfopen(Widen(path).c_str(), L"wb");
    if (!out) return false;
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    return std::fclose(out) == 0 && written;
}

}  // namespace platform::win32
