// The Windows-shaped basic types that the engine and the game are written against.
//
// On Windows they are the system's own types, and the calls the headers mark
// SKYRAID_SYSTEM_CALL are the system's functions. The drawing handles HDC, HBITMAP and
// HBRUSH keep the system's names there, but the game's are the shared renderer's
// (gdi.h): the Windows backend's files never hand one to GDI. They see <windows.h> first
// (platform/win32/system.h); the headers then leave every Win32 name to it and add only
// what is ours.
#pragma once

#include <cstdint>

#if defined(_WIN32) && defined(_WINDOWS_)
#define SKYRAID_WIN32_FROM_SYSTEM 1
#else
#define SKYRAID_WIN32_FROM_SYSTEM 0
#define SKYRAID_WIN32_NAMES_DECLARED
#endif

#ifdef _WIN32
#define SKYRAID_SYSTEM_CALL extern "C" __declspec(dllimport)
#else
#define SKYRAID_SYSTEM_CALL
#endif

#if !SKYRAID_WIN32_FROM_SYSTEM

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
#ifdef _WIN32
using DWORD = unsigned long;  // 32 bits there
using LONG = long;
#else
using DWORD = std::uint32_t;
using LONG = std::int32_t;
#endif
using UINT = unsigned int;
using BOOL = int;
using UINT_PTR = std::uintptr_t;
using INT_PTR = std::intptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using LPCSTR = const char*;
using LPSTR = char*;
using HANDLE = void*;
using HGDIOBJ = void*;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Opaque handles: each points at an object that only the platform layer can look into.
struct HDC__;
struct HBITMAP__;
struct HBRUSH__;
struct HICON__;
struct HINSTANCE__;
using HDC = HDC__*;
using HBITMAP = HBITMAP__*;
using HBRUSH = HBRUSH__*;
using HICON = HICON__*;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE__*;

// A window of the system's own, as the shapes of its calls name one.
struct HWND__;
using HWND = HWND__*;

// Red in the lowest byte, then green, then blue; the top byte is 0.
using COLORREF = DWORD;

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return BYTE(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return BYTE((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return BYTE((c >> 16) & 0xFF); }

// Left and top lie inside the rectangle, right and bottom just outside it.
struct tagRECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
    friend bool operator==(const tagRECT&, const tagRECT&) = default;
};
using RECT = tagRECT;

struct tagPOINT {
    LONG x;
    LONG y;
    friend bool operator==(const tagPOINT&, const tagPOINT&) = default;
};
using POINT = tagPOINT;

#endif  // !SKYRAID_WIN32_FROM_SYSTEM

// The game's window is ours (PlatformWindow, window.h), whatever the system underneath.
class PlatformWindow;
