// The game's drawing calls that need the system on Windows, over the shared renderer's
// handles: pictures from the resource section, texts in a system font, screenshots, and
// the field's surface. Without the system's headers (drawing_handles.h says why).
#include "platform/win32/drawing_handles.h"

#include "platform/common/gdi_objects.h"
#include "platform/png.h"
#include "platform/resources.h"

HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int, int, UINT) {
    const auto id = reinterpret_cast<std::uintptr_t>(name);
    if (instance != GetModuleHandleA(nullptr) || id > 0xFFFF) return nullptr;
    if (type == IMAGE_ICON) return platform::win32::LoadIconResource(UINT(id));
    if (type != IMAGE_BITMAP) return nullptr;
    std::optional<platform::OwnedPixels> pixels = platform::win32::ReadBitmapResource(UINT(id));
    return pixels ? platform::BitmapFromPixels(std::move(*pixels)) : nullptr;
}

namespace platform {

BOOL DrawGbkText(HDC hdc, int x, int y, const char* text, int length) {
    if (!hdc || !hdc->target) return FALSE;
    return win32::DrawGbkText(hdc->target, x, y, text, length, hdc->textColor, hdc->bkColor, hdc->bkMode == OPAQUE);
}

bool SavePng(HBITMAP bitmap, const char* path) { return win32::SavePixelsPng(PixelsOf(bitmap), path); }

namespace win32 {

HDC OpenSurface(const Pixels& pixels) { return CreatePixelsDC(pixels); }

void CloseSurface(HDC surface) { DeleteDC(surface); }

}  // namespace win32
}  // namespace platform
