// Numbered resources embedded in the program, and loading them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/language.h"
#include "platform/win_types.h"

#if !SKYRAID_WIN32_FROM_SYSTEM
constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;

inline LPCSTR MAKEINTRESOURCEA(UINT id) {
    return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id));
}

// The running program's module; GetModuleHandleA(nullptr) is the only use.
SKYRAID_SYSTEM_CALL HMODULE GetModuleHandleA(LPCSTR name);
// Loads resource `name` (a MAKEINTRESOURCEA number) at its own size: an HBITMAP (gdi.h's,
// ours on every system) for IMAGE_BITMAP, an HICON for IMAGE_ICON (a 32-bit picture with
// alpha; the system's on Windows). Null when the program holds no such resource or it
// cannot be decoded.
HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags);
SKYRAID_SYSTEM_CALL HICON LoadIconA(HINSTANCE instance, LPCSTR name);
SKYRAID_SYSTEM_CALL BOOL DestroyIcon(HICON icon);
#ifndef _WIN32
// Draws the icon with its top-left at (x, y), blended over what is there. (Windows draws
// the icons of its windows and dialogs itself.)
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
#endif
#endif  // !SKYRAID_WIN32_FROM_SYSTEM

namespace platform {

struct EmbeddedResource {
    unsigned id;
    const unsigned char* data;
    std::size_t size;
    Language language = Language::Neutral;  // a picture with words has one per language
};

// Called by the generated resource files before main runs. Always true.
bool RegisterResource(const EmbeddedResource& resource);
// The registered bytes of resource `id` in UiLanguage(), else its neutral one, else any;
// null when there is none.
const EmbeddedResource* FindResource(unsigned id);

}  // namespace platform
