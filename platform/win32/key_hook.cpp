// Every key the thread receives, seen first by a thread keyboard hook: the key latch is
// fed before the dialog manager turns Enter into OK or the arrows into moves between
// controls, and the view keys and Shift+F10 are taken for the window.
#include "platform/win32/backend.h"

#include <optional>

#include "platform/common/backend.h"
#include "platform/common/view_keys.h"
#include "platform/dialog.h"
#include "platform/keyboard.h"
#include "platform/win32/system_dialog_window.h"

namespace platform::win32 {
namespace {

HHOOK g_keyHook = nullptr;
bool g_inMenu = false;        // a menu of the system's has the keyboard
bool g_swallowF10Up = false;  // Shift+F10 opened the window menu

// The view key that `virtualKey` makes with the modifiers held now.
std::optional<int> ViewKey(WPARAM virtualKey, LPARAM lParam) {
    return ViewStepOf(int(virtualKey), GetKeyState(VK_CONTROL) < 0, (DWORD(lParam) & (1u << 29)) != 0);
}

// The window of ours that has the keyboard, if any.
SystemDialogWindow* ActiveWindow() {
    const HWND active = GetActiveWindow();
    for (CDialogEx* dialog : ModalDialogs()) {
        SystemDialogWindow* window = SystemDialogWindow::Of(dialog);
        if (window && window->m_hWnd == active) return window;
    }
    return nullptr;
}

// In any window and any modal loop. The view keys and Shift+F10 are the windows', not
// the game's.
LRESULT CALLBACK WatchKeys(int code, WPARAM wParam, LPARAM lParam) {
    const bool down = (DWORD(lParam) & 0x80000000u) == 0;
    if (code == HC_ACTION && !g_inMenu) {
        SystemDialogWindow* window = ActiveWindow();
        if (wParam == VK_F10 && (down ? GetKeyState(VK_SHIFT) < 0 : g_swallowF10Up)) {
            g_swallowF10Up = down;
            if (down && window) PostMessageW(window->m_hWnd, WM_CONTEXTMENU, WPARAM(window->m_hWnd), -1);
            if (window || !down) return 1;
        }
        if (const auto step = ViewKey(wParam, lParam); step && window && window->IsField()) {
            const bool repeat = (DWORD(lParam) & 0x40000000u) != 0;
            if (down && !repeat) PostMessageW(window->m_hWnd, SystemDialogWindow::kViewKeyMessage, WPARAM(*step), 0);
            // Alt+Enter goes on to the window, without reaching the game: the system
            // must see a key after Alt, or letting go of Alt would select the menu bar.
            if (wParam == VK_RETURN && (DWORD(lParam) & (1u << 29))) return CallNextHookEx(nullptr, code, wParam, lParam);
            return 1;
        }
        // A dialog with no control to move among (the hall of fame's name) hears the
        // letters, digits, Space and the arrows as key messages, as on the other
        // backends: the dialog manager would hand them to no window.
        const bool editKey = (wParam >= 'A' && wParam <= 'Z') || (wParam >= '0' && wParam <= '9') ||
                             wParam == VK_SPACE || (wParam >= VK_LEFT && wParam <= VK_DOWN);
        if (window && editKey && !window->IsField() && !HasTabStop(window->m_hWnd) && GetKeyState(VK_MENU) >= 0) {
            const bool repeat = (DWORD(lParam) & 0x40000000u) != 0;
            SendMessageW(window->m_hWnd, down ? WM_KEYDOWN : WM_KEYUP, wParam, MAKELPARAM(1, repeat || !down ? KF_REPEAT : 0));
            return 1;
        }
    }
    // Releases always count, so that no key is left down.
    if (code == HC_ACTION && (!down || !g_inMenu)) SetKeyDown(int(wParam), down);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

bool HasTabStop(HWND dialog) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetWindowLongW(child, GWL_STYLE) & WS_TABSTOP) return true;
    }
    return false;
}

void WatchKeyboard() { g_keyHook = SetWindowsHookExW(WH_KEYBOARD, WatchKeys, nullptr, GetCurrentThreadId()); }

void StopWatchingKeyboard() {
    if (g_keyHook) UnhookWindowsHookEx(g_keyHook);
    g_keyHook = nullptr;
}

bool MenuHasKeyboard() { return g_inMenu; }

void SetMenuHasKeyboard(bool inMenu) { g_inMenu = inMenu; }

}  // namespace platform::win32
