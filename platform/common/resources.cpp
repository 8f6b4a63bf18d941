// The program's resources where the system has no resource section: pictures and icons
// embedded as BMP files and registered before main (platform::RegisterResource), strings
// registered with the templates.
#include "platform/resources.h"

#include "platform/common/bmp.h"
#include "platform/common/gdi_objects.h"
#include "platform/templates.h"

HMODULE GetModuleHandleA(LPCSTR name) {
    static HINSTANCE__* const program = reinterpret_cast<HINSTANCE__*>(0x400000);
    return name ? nullptr : program;
}

namespace {

// The registered picture `id`, decoded.
std::optional<platform::OwnedPixels> DecodeResource(HINSTANCE instance, LPCSTR name, bool withAlpha) {
    const auto id = reinterpret_cast<std::uintptr_t>(name);
    if (instance != GetModuleHandleA(nullptr) || id > 0xFFFF) return std::nullopt;
    const platform::EmbeddedResource* resource = platform::FindResource(unsigned(id));
    if (!resource) return std::nullopt;
    return platform::DecodeBmp(static_cast<const std::uint8_t*>(resource->data), resource->size, withAlpha);
}

HBITMAP LoadBitmapResource(HINSTANCE instance, LPCSTR name) {
    std::optional<platform::OwnedPixels> decoded = DecodeResource(instance, name, false);
    return decoded ? platform::BitmapFromPixels(std::move(*decoded)) : nullptr;
}

HICON LoadIconResource(HINSTANCE instance, LPCSTR name) {
    std::optional<platform::OwnedPixels> decoded = DecodeResource(instance, name, true);
    return decoded ? new HICON__{std::move(*decoded)} : nullptr;
}

}  // namespace

HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int, int, UINT) {
    switch (type) {
        case IMAGE_BITMAP: return LoadBitmapResource(instance, name);
        case IMAGE_ICON: return LoadIconResource(instance, name);
        default: return nullptr;
    }
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name) { return LoadIconResource(instance, name); }

BOOL DestroyIcon(HICON icon) {
    if (!icon) return FALSE;
    delete icon;
    return TRUE;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
    if (!hdc || !hdc->target || !icon) return FALSE;
    if (hdc->selected) hdc->selected->runsKnown = false;
    platform::BlendArgb(hdc->target, x, y, icon->argb.View());
    return TRUE;
}

int LoadStringUtf8(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax) {
    if (instance != GetModuleHandleA(nullptr)) return platform::CopyUtf8("", buffer, bufferMax);
    const char* text = platform::FindString(id);
    return platform::CopyUtf8(text ? text : "", buffer, bufferMax);
}
