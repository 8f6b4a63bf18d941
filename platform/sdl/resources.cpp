/*
 * Turns pictures embedded in the program into the bitmap and icon handles that the Windows calls
 * hand out. A request passes through one decoder, which looks the number up and reads the data as
 * a BMP, and is then converted to the pixel format its kind needs. Each icon handle owns its
 * surface until DestroyIcon frees both.
 */
#include "platform/resources.h"

#include "platform/sdl/sdl_gdi.h"

HMODULE GetModuleHandleA(LPCSTR name) {
    static HINSTANCE__* const program = reinterpret_cast<HINSTANCE__*>(0x400000);
    return name ? nullptr : program;
}

namespace {

// The registered picture `id`, decoded into a surface of its own format.
SDL_Surface* DecodeResource(HINSTANCE instance, LPCSTR name) {
    // Windows passes a numbered resource as a pointer whose value is the number, so a value above
    // 0xFFFF is a real string, and names are not looked up here.
    const auto id = reinterpret_cast<std::uintptr_t>(name);
    if (instance != GetModuleHandleA(nullptr) || id > 0xFFFF) return nullptr;
    const platform::EmbeddedResource* resource = platform::FindResource(unsigned(id));
    if (!resource) return nullptr;
    SDL_RWops* stream = SDL_RWFromConstMem(resource->data, int(resource->size));
    // The 1 makes SDL close the stream itself, also when decoding fails.
    return stream ? SDL_LoadBMP_RW(stream, 1) : nullptr;
}

HBITMAP LoadBitmapResource(HINSTANCE instance, LPCSTR name) {
    SDL_Surface* decoded = DecodeResource(instance, name);
    if (!decoded) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, platform::kSurfaceFormat, 0);
    SDL_FreeSurface(decoded);
    if (!converted) return nullptr;
    // Pictures are only ever read: run-length encoding makes their keyed blits cheap.
    SDL_SetSurfaceRLE(converted, 1);
    return platform::BitmapFromSurface(converted);
}

HICON LoadIconResource(HINSTANCE instance, LPCSTR name) {
    SDL_Surface* decoded = DecodeResource(instance, name);
    if (!decoded) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    // Conversion made a separate surface, so the decoded one goes whether or not it worked.
    SDL_FreeSurface(decoded);
    if (!converted) return nullptr;
    SDL_SetSurfaceBlendMode(converted, SDL_BLENDMODE_BLEND);
    return new HICON__{converted};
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
    SDL_FreeSurface(icon->surface);
    delete icon;
    return TRUE;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
    SDL_Surface* target = platform::SurfaceOf(hdc);
    if (!target || !icon) return FALSE;
    // The blit writes the clipped rectangle back into `at`.
    SDL_Rect at{x, y, icon->surface->w, icon->surface->h};
    return SDL_BlitSurface(icon->surface, nullptr, target, &at) == 0 ? TRUE : FALSE;
}
