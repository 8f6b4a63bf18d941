// Drawing surfaces, bitmaps, brushes and text, shaped like the Windows calls the game
// makes. Every bitmap is a 32-bit surface; a drawing surface (HDC) draws onto the
// bitmap selected into it, or onto a window's client area.
//
// They are ours on every system, Windows included (common/gdi.cpp): the field is the
// same pixels everywhere, and a crowd costs its visible pixels, where GDI under Wine took
// a quarter of a millisecond a sprite. Only the texts are drawn in each system's way.
#pragma once

#include "platform/win_types.h"

#if !SKYRAID_WIN32_FROM_SYSTEM

constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// The description GetObjectA gives of a bitmap.
struct tagBITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    void* bmBits;
};
using BITMAP = tagBITMAP;

// A memory drawing surface. It starts with a 1 x 1 bitmap of its own selected.
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
// A bitmap of the given size, filled black.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
// Selects a bitmap into a memory surface and returns the one it replaces.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
// Deletes a bitmap or a brush. A bitmap still selected into a surface is not deleted.
BOOL DeleteObject(HGDIOBJ object);
int GetObjectA(HGDIOBJ object, int size, void* out);

// Copies a block of pixels (SRCCOPY only). Both rectangles are clipped to their surfaces.
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
// Copies a block of pixels, skipping every source pixel that equals the key colour.
// Source and destination must be of the same size.
BOOL TransparentBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                    int srcHeight, UINT keyColor);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
// CLR_INVALID outside the surface.
COLORREF GetPixel(HDC hdc, int x, int y);
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

HBRUSH CreateSolidBrush(COLORREF color);
int FillRect(HDC hdc, const RECT* rc, HBRUSH brush);

// Text. Defaults: opaque mode, black text on white.
int SetBkMode(HDC hdc, int mode);
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF SetBkColor(HDC hdc, COLORREF color);
// The string is code page 936 (GBK) whatever the system's code page, drawn in a bold
// font with 16-pixel cells that has the Chinese glyphs (Unifont on SDL and in the page,
// a CJK system font on Windows), not in the surface's selected font.
BOOL GbkTextOut(HDC hdc, int x, int y, LPCSTR text, int length);
// How many pixels wide GbkTextOut draws the same string.
int GbkTextWidth(LPCSTR text, int length);

SKYRAID_SYSTEM_CALL int wsprintfA(LPSTR out, LPCSTR format, ...);
SKYRAID_SYSTEM_CALL int lstrlenA(LPCSTR text);

#endif  // !SKYRAID_WIN32_FROM_SYSTEM

namespace platform {

// For a program that replays a run only to learn how it ends (the hall of fame's
// verifier): while on, the drawing calls above check their arguments and answer as they
// would, but change no pixel. The rules never read a pixel back, so the game, its random
// draws among them, is the same; only the pictures stay as they were.
void SkipDrawing(bool skip);

}  // namespace platform
