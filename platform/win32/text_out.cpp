// TextOutA as the game means it: code page 936 text in a font with the Chinese glyphs,
// whatever the system's ANSI code page and the surface's font. Without the system's
// headers, where GDI's own TextOutA is declared.
#include "platform/gdi.h"
#include "platform/win32/gbk_text.h"

BOOL TextOutA(HDC hdc, int x, int y, LPCSTR text, int length) {
    return platform::win32::DrawGbkText(hdc, x, y, text, length);
}
