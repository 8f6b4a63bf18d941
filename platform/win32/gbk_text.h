// The game's text call on Windows. This header does without the system's headers, so
// that the file defining TextOutA (ours, not GDI's) can use it.
#pragma once

#include "platform/win_types.h"

namespace platform::win32 {

// Draws code page 936 (GBK) text with TextOutW, in a bold CJK font with 16-pixel cells.
BOOL DrawGbkText(HDC hdc, int x, int y, const char* text, int length);

}  // namespace platform::win32
