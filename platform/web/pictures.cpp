// The embedded pictures and the icon (registered before main runs, platform/resources.h),
// decoded into the common renderer's bitmaps.
#include "platform/resources.h"

#include "platform/common/gdi_objects.h"
#include "platform/web/bmp.h"

namespace {

// The registered picture `name`, decoded; nothing when there is none.
std::optional<platform::DecodedBmp> DecodeResource(HINSTANCE instance, LPCSTR name) {
    // A resource number travels as the pointer's own value, so 101 arrives as address 101.
    // Anything above 0xFFFF is a pointer to a real string, and names in text are not looked up. A
    // module other than the program's own gives nothing too.
    const auto id = reinterpret_cast<std::uintptr_t>(name);
    if (instance != GetModuleHandleA(nullptr) || id > 0xFFFF) return std::nullopt;
    const platform::EmbeddedResource* resource = platform::FindResource(unsigned(id));
    if (!resource) return std::nullopt;
    return platform::DecodeBmp(resource->data, resource->size);
}

// The decoded picture as pixels; `keepAlpha` keeps its alpha in the top byte (an icon).
platform::OwnedPixels ToPixels(const platform::DecodedBmp& picture, bool keepAlpha) {
    platform::OwnedPixels pixels(picture.width, picture.height);
    const platform::Pixels& view = pixels.View();
    for (int y = 0; y < picture.height; y++) {
        // The decoded rows lie exactly `width` apart, while the target's rows are reached through
        // Row().
        const std::uint32_t* from = picture.argb.data() + std::size_t(y) * std::size_t(picture.width);
        platform::Pixel* to = view.Row(y);
        // Without `keepAlpha`, 0xFF102030 becomes 0x00102030.
        for (int x = 0; x < picture.width; x++) to[x] = keepAlpha ? from[x] : from[x] & 0xFFFFFFu;
    }
    return pixels;
}

// Each call decodes afresh and allocates a new icon, which the caller owns until it passes it to
// DestroyIcon.
HICON LoadIconResource(HINSTANCE instance, LPCSTR name) {
    const std::optional<platform::DecodedBmp> picture = DecodeResource(instance, name);
    if (!picture) return nullptr;
    return new HICON__{ToPixels(*picture, true)};
}

}  // namespace

// The size and flags asked for are ignored: the picture keeps its stored size.
HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int, int, UINT) {
    switch (type) {
        case IMAGE_BITMAP: {
            const std::optional<platform::DecodedBmp> picture = DecodeResource(instance, name);
            return picture ? platform::BitmapFromPixels(ToPixels(*picture, false)) : nullptr;
        }
        case IMAGE_ICON: return LoadIconResource(instance, name);
        default: return nullptr;
    }
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name) { return LoadIconResource(instance, name); }

BOOL DestroyIcon(HICON icon) {
    if (!icon) return FALSE;
    // Pairs with the `new` in LoadIconResource, so a handle may be given back only once.
    delete icon;
    return TRUE;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
    const platform::Pixels target = platform::PixelsOf(hdc);
    if (!target || !icon) return FALSE;
    // Blends by the alpha ToPixels kept, at the icon's own size.
    platform::BlendArgb(target, x, y, icon->argb.View());
    return TRUE;
}
