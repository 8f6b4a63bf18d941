// What the Windows backend's files share among themselves. Only platform/win32/ includes
// it, after platform/win32/system.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/system.h"

class PlatformWindow;

namespace platform::win32 {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

// The folder of the running program, with its trailing backslash.
std::wstring ProgramFolder();

// Window timers on absolute deadlines: the tick of timer `id` is posted to `target` as
// WM_TIMER at start + k × period, to the millisecond; a tick not yet run when the next
// falls due is dropped, not queued. `window` is the game's name for `target`.
void SetDeadlineTimer(PlatformWindow* window, HWND target, UINT_PTR id, UINT periodMs);
bool KillDeadlineTimer(PlatformWindow* window, UINT_PTR id);
void KillDeadlineTimers(PlatformWindow* window);
// As the window receives a tick: true when it runs now (the next may then be posted);
// false when input waits, and it is held until TakeHeldDeadlineTicks, once the input
// has been served.
bool DeadlineTickArrived(PlatformWindow* window, UINT_PTR id, bool inputWaits);
std::vector<UINT_PTR> TakeHeldDeadlineTicks(PlatformWindow* window);

// The thread's keyboard hook (key_hook.cpp), which sees every key before any window.
void WatchKeyboard();
void StopWatchingKeyboard();
// Whether a menu of the system's has the keyboard (from WM_ENTERMENULOOP to
// WM_EXITMENULOOP): keys and pad buttons then work the menu, not the game.
bool MenuHasKeyboard();
void SetMenuHasKeyboard(bool inMenu);
// Whether a child of `dialog` is a tab stop: a control the focus can move to. A dialog
// with none (the hall of fame's name) hears the letters and the arrows itself.
bool HasTabStop(HWND dialog);

}  // namespace platform::win32
