// The keyboard in a window: the game's keys, the menus' keys, the dialog manager's rules.
#include <optional>

#include "platform/drawn/dialog_window.h"
#include "platform/common/view_keys.h"
#include "platform/keyboard.h"

namespace platform {
namespace {

// The keys the game polls and hears as key messages: Enter, Space, the arrows, Pause,
// letters ('S', the magic key) and digits.
bool IsGameKey(int key) {
    switch (key) {
        case VK_RETURN:
        case VK_SPACE:
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_PAUSE: return true;
        default: return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
    }
}

char LetterOf(int key) { return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') ? char(key) : 0; }

}  // namespace

void DialogWindow::OnKeyDown(int key, int modifiers, bool repeat) {
    if (!m_bEnabled) {
        // A key that reaches a window under a modal dialog: Esc closes the dialog.
        DialogWindow* modal = Innermost();
        if (modal && modal != this && key == VK_ESCAPE && !repeat) modal->Send(WM_COMMAND, WPARAM(IDCANCEL));
        return;
    }
    const std::optional<int> step = ViewStepOf(key, (modifiers & kCtrlKey) != 0, (modifiers & kAltKey) != 0);
    if (step && !repeat && IsMain()) {
        if (m_menuView.IsOpen()) CloseMenu();
        OnViewKey(*step);
        return;
    }
    if (m_menuView.IsOpen()) {
        OnMenuKey(key, modifiers);
        return;
    }
    if (modifiers & kAltKey) {
        if (key == VK_F4) {
            Send(WM_SYSCOMMAND, SC_CLOSE);
            return;
        }
        if (key == VK_SPACE) {
            OpenSystemMenu(0, m_menuView.BarHeight(), true);
            return;
        }
        if (const char letter = LetterOf(key)) {
            const int index = m_menuView.BarIndexOfMnemonic(letter);
            if (index >= 0) {
                OpenBarMenu(index, true);
                return;
            }
        }
    }
    if (key == VK_F10 && !(modifiers & kShiftKey) && m_menuView.BarCount() > 0) {
        OpenBarMenu(0, true);
        return;
    }
    if ((key == VK_F10 && (modifiers & kShiftKey)) || key == VK_APPS) {
        OpenSystemMenu(0, m_menuView.BarHeight(), true);
        return;
    }
    if (IsGameKey(key)) {
        SetKeyDown(key, true);
        Send(WM_KEYDOWN, WPARAM(key), MAKELPARAM(1, repeat ? KF_REPEAT : 0));
    }
    // What the dialog manager makes of keys: Tab, Shift+Tab and the arrows move the
    // focus among the buttons, Enter and Space press the focused one (the default button
    // when none has the focus), Esc is Cancel.
    if (key == VK_TAB) {
        MoveFocus((modifiers & kShiftKey) ? -1 : +1);
    } else if (key == VK_UP || key == VK_LEFT || key == VK_DOWN || key == VK_RIGHT) {
        MoveFocus(key == VK_UP || key == VK_LEFT ? -1 : +1);
    }
    if (repeat) return;
    if (key == VK_RETURN || (key == VK_SPACE && m_nFocus >= 0)) {
        Send(WM_COMMAND, WPARAM(FocusedCommand()));
    } else if (key == VK_ESCAPE) {
        Send(WM_COMMAND, WPARAM(IDCANCEL));
    }
}

void DialogWindow::OnKeyUp(int key) {
    // Releases always count, so that no key is left down.
    if (IsGameKey(key)) {
        SetKeyDown(key, false);
        Send(WM_KEYUP, WPARAM(key), MAKELPARAM(1, KF_REPEAT));
    }
}

void DialogWindow::OnMenuKey(int key, int modifiers) {
    const int barIndex = m_menuView.OpenBarIndex();
    switch (key) {
        case VK_ESCAPE: CloseMenu(); return;
        case VK_UP: m_menuView.MoveHighlight(-1); break;
        case VK_DOWN: m_menuView.MoveHighlight(+1); break;
        case VK_LEFT:
        case VK_RIGHT:
            if (barIndex >= 0) {
                const int count = m_menuView.BarCount();
                const int step = key == VK_LEFT ? -1 : +1;
                OpenBarMenu(((barIndex + step) % count + count) % count, true);
                return;
            }
            break;
        case VK_RETURN:
        case VK_SPACE:
            if (m_menuView.Highlight() >= 0) ChooseMenuItem(m_menuView.Highlight());
            return;
        case VK_F10:
            CloseMenu();
            return;
        default:
            if (const char letter = LetterOf(key)) {
                if (modifiers & kAltKey) {
                    const int index = m_menuView.BarIndexOfMnemonic(letter);
                    if (index >= 0) OpenBarMenu(index, true);
                    return;
                }
                const int item = m_menuView.ItemOfMnemonic(letter);
                if (item >= 0) ChooseMenuItem(item);
                return;
            }
            if (key == VK_F4 && (modifiers & kAltKey)) {
                CloseMenu();
                Send(WM_SYSCOMMAND, SC_CLOSE);
                return;
            }
            break;
    }
    Present();
}

}  // namespace platform
