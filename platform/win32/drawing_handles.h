// Where the Windows backend meets the game's drawing handles. HDC and HBITMAP are the
// shared renderer's (common/gdi_objects.h), which the backend's other files, seeing
// <windows.h>, cannot look into: drawing_handles.cpp, without it, turns them into plain
// pixels and back. An HDC named here is always the renderer's, never one of GDI's.
#pragma once

#include <optional>

#include "platform/common/pixels.h"
#include "platform/win_types.h"

namespace platform::win32 {

// drawing_handles.cpp: a surface of the renderer's drawing onto `pixels`, which it does
// not own (the field's DIB section), and its end.
HDC OpenSurface(const Pixels& pixels);
void CloseSurface(HDC surface);

// What the backend's files give the bridge, with the system's calls.
// Bitmap resource `id` of the program (pictures.cpp); nothing when there is none.
std::optional<OwnedPixels> ReadBitmapResource(UINT id);
// Icon resource `id`, as the system loads it (pictures.cpp).
HICON LoadIconResource(UINT id);
// GBK text drawn onto `target` with GDI, in a bold CJK font with 16-pixel cells, as
// TextOutW would draw it onto a surface of those colours and background mode (text.cpp).
BOOL DrawGbkText(const Pixels& target, int x, int y, const char* text, int length, COLORREF textColor,
                 COLORREF backColor, bool opaque);
// `pixels` as an 8-bit RGB PNG file at the UTF-8 `path` (png.cpp).
bool SavePixelsPng(const Pixels& pixels, const char* path);

}  // namespace platform::win32
