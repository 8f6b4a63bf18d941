#include "platform/window.h"

HDC GetDC(PlatformWindow* window) { return window ? window->GetDC() : nullptr; }

int ReleaseDC(PlatformWindow* window, HDC hdc) { return window ? window->ReleaseDC(hdc) : 0; }

UINT_PTR SetTimer(PlatformWindow* window, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
    if (!window || proc) return 0;
    return window->SetTimer(id, elapseMs);
}

BOOL KillTimer(PlatformWindow* window, UINT_PTR id) { return window ? window->KillTimer(id) : FALSE; }
