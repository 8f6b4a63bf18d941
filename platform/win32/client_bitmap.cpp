// A memory window's client area on Windows: a DIB section, since a bitmap compatible
// with no device context would be monochrome.
#include "platform/win32/backend.h"

#include "platform/common/client_bitmap.h"

namespace platform {

HBITMAP CreateClientBitmap(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);  // black
}

}  // namespace platform
