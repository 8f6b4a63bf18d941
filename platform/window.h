// The game's window: the few services the game asks of its main window. Each backend
// backs it with a window of its system; headless runs and tests with a surface in
// memory and a virtual clock. The calls below take it where Windows' take an HWND.
#pragma once

#include "platform/win_types.h"

class PlatformWindow {
public:
    virtual ~PlatformWindow() = default;

    // A drawing surface onto the window's client area; give it back with ReleaseDC.
    virtual HDC GetDC() = 0;
    virtual int ReleaseDC(HDC hdc) = 0;
    // Starts (or restarts) timer `id`: a WM_TIMER for it every `elapseMs` milliseconds,
    // on absolute deadlines (start + k × period); a tick missed is dropped, not queued.
    virtual UINT_PTR SetTickTimer(UINT_PTR id, UINT elapseMs) = 0;
    virtual BOOL KillTickTimer(UINT_PTR id) = 0;
};

HDC GetDC(PlatformWindow* window);
int ReleaseDC(PlatformWindow* window, HDC hdc);
// Unlike Windows' SetTimer: timer messages only (no timer procedure), ticks on absolute
// deadlines, a missed one dropped.
UINT_PTR SetTickTimer(PlatformWindow* window, UINT_PTR id, UINT elapseMs);
BOOL KillTickTimer(PlatformWindow* window, UINT_PTR id);
