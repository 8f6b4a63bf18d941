// What the Windows backend's files share among themselves. Only platform/win32/ includes
// it, after platform/win32/system.h.
#pragma once

#include <string>
#include <string_view>

#include "platform/win32/system.h"

class PlatformWindow;

namespace platform::win32 {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

// The folder of the running program, with its trailing backslash.
std::wstring ProgramFolder();

// Window timers on absolute deadlines: the tick of timer `id` is posted to `target` as
// WM_TIMER at start + k × period, to the millisecond; a tick not yet handled when the
// next falls due is dropped, not queued. `window` is the game's name for `target`.
void SetDeadlineTimer(PlatformWindow* window, HWND target, UINT_PTR id, UINT periodMs);
bool KillDeadlineTimer(PlatformWindow* window, UINT_PTR id);
void KillDeadlineTimers(PlatformWindow* window);
// Called as the window receives a tick, so that the next one may be posted.
void DeadlineTimerDelivered(PlatformWindow* window, UINT_PTR id);

}  // namespace platform::win32
