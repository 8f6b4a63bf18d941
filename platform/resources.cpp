#include "platform/resources.h"

#include <vector>

#include "platform/sdl_gdi.h"

namespace platform {
namespace {

std::vector<EmbeddedResource>& Registry() {
    static std::vector<EmbeddedResource> resources;
    return resources;
}

}  // namespace

bool RegisterResource(const EmbeddedResource& resource) {
    Registry().push_back(resource);
    return true;
}

const EmbeddedResource* FindResource(unsigned id) {
    for (const EmbeddedResource& r : Registry()) {
        if (r.id == id) return &r;
    }
    return nullptr;
}

}  // namespace platform

HMODULE GetModuleHandleA(LPCSTR name) {
    static HINSTANCE__* const program = reinterpret_cast<HINSTANCE__*>(0x400000);
    return name ? nullptr : program;
}

HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int, int, UINT) {
    const auto id = reinterpret_cast<std::uintptr_t>(name);
    if (instance != GetModuleHandleA(nullptr) || type != IMAGE_BITMAP || id > 0xFFFF) {
        return nullptr;
    }
    const platform::EmbeddedResource* resource = platform::FindResource(unsigned(id));
    if (!resource) return nullptr;
    SDL_RWops* stream = SDL_RWFromConstMem(resource->data, int(resource->size));
    SDL_Surface* decoded = stream ? SDL_LoadBMP_RW(stream, 1) : nullptr;
    if (!decoded) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, platform::kSurfaceFormat, 0);
    SDL_FreeSurface(decoded);
    if (!converted) return nullptr;
    // Pictures are only ever read: run-length encoding makes their keyed blits cheap.
    SDL_SetSurfaceRLE(converted, 1);
    return platform::BitmapFromSurface(converted);
}
