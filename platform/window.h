// The game's window: the few services the game asks of its main window. Each backend
// backs it with a window of its system; headless runs and tests with a surface in
// memory and a virtual clock. The calls below take it where Windows' take an HWND.
#pragma once

#include "platform/win_types.h"

using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

class PlatformWindow {
public:
    virtual ~PlatformWindow() = default;

    // A drawing surface onto the window's client area; give it back with ReleaseDC.
    virtual HDC GetDC() = 0;
    virtual int ReleaseDC(HDC hdc) = 0;
    // Starts (or restarts) timer `id`: a WM_TIMER for it every `elapseMs` milliseconds.
    virtual UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs) = 0;
    virtual BOOL KillTimer(UINT_PTR id) = 0;
};

HDC GetDC(PlatformWindow* window);
int ReleaseDC(PlatformWindow* window, HDC hdc);
// Timer messages only: no timer procedure is supported.
UINT_PTR SetTimer(PlatformWindow* window, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(PlatformWindow* window, UINT_PTR id);
