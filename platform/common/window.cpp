/*
 * Free functions that forward to the window's own methods, answering a null window with null, 0 or
 * FALSE instead of calling through it.
 */
#include "platform/window.h"

HDC GetDC(PlatformWindow* window) { return window ? window->GetDC() : nullptr; }

int ReleaseDC(PlatformWindow* window, HDC hdc) { return window ? window->ReleaseDC(hdc) : 0; }

UINT_PTR SetTickTimer(PlatformWindow* window, UINT_PTR id, UINT elapseMs) {
    if (!window) return 0;
    return window->SetTickTimer(id, elapseMs);
}

BOOL KillTickTimer(PlatformWindow* window, UINT_PTR id) { return window ? window->KillTickTimer(id) : FALSE; }
