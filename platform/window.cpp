#include "platform/window.h"

HDC GetDC(HWND window) { return window ? window->GetDC() : nullptr; }

int ReleaseDC(HWND window, HDC hdc) { return window ? window->ReleaseDC(hdc) : 0; }

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
    if (!window || proc) return 0;
    return window->SetTimer(id, elapseMs);
}

BOOL KillTimer(HWND window, UINT_PTR id) { return window ? window->KillTimer(id) : FALSE; }
