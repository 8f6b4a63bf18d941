// The program's pictures and icon, from its resource section (app/skyraid.rc), in the
// user's language where a picture has words.
#include "platform/win32/backend.h"

#include <cstring>
#include <vector>

#include "platform/common/bmp.h"
#include "platform/win32/drawing_handles.h"

namespace platform::win32 {

std::optional<OwnedPixels> ReadBitmapResource(UINT id) {
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(2) /* RT_BITMAP */);
    const auto* info = found ? static_cast<const BYTE*>(LockResource(LoadResource(module, found))) : nullptr;
    const DWORD size = found ? SizeofResource(module, found) : 0;
    if (!info || size < sizeof(BITMAPINFOHEADER)) return std::nullopt;
    // A bitmap resource is a BMP file without its first 14 bytes: they are put back.
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(info);
    const DWORD masks = header->biSize == sizeof(BITMAPINFOHEADER) && header->biCompression == BI_BITFIELDS ? 12 : 0;
    const DWORD colours = header->biBitCount <= 8 ? (header->biClrUsed ? header->biClrUsed : 1u << header->biBitCount)
                                                   : header->biClrUsed;
    const DWORD offset = sizeof(BITMAPFILEHEADER) + header->biSize + masks + colours * sizeof(RGBQUAD);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfSize = DWORD(sizeof file + size);
    file.bfOffBits = offset;
    std::vector<std::uint8_t> bytes(sizeof file + size);
    std::memcpy(bytes.data(), &file, sizeof file);
    std::memcpy(bytes.data() + sizeof file, info, size);
    return DecodeBmp(bytes.data(), bytes.size(), false);
}

HICON LoadIconResource(UINT id) {
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON, 0, 0, 0));
}

}  // namespace platform::win32
