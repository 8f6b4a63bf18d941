// A pad's keys in a dialog's window, as common/pad_window.cpp decides them: each step
// carried out through the system's menus and dialog manager.
#include "platform/win32/system_dialog_window.h"

#include <cwchar>
#include <iterator>

#include "platform/common/backend.h"
#include "platform/common/pad_window.h"
#include "platform/keyboard.h"
#include "platform/win32/gamepads.h"

namespace platform {
namespace {

// The letter that opens the first drop-down of `window`'s menu bar, or 0.
wchar_t FirstMenuMnemonic(HWND window) {
    HMENU bar = GetMenu(window);
    wchar_t label[64] = L"";
    if (!bar || GetMenuStringW(bar, 0, label, int(std::size(label)), MF_BYPOSITION) <= 0) return 0;
    const wchar_t* amp = std::wcschr(label, L'&');
    return amp && amp[1] ? amp[1] : 0;
}

// The system's menu follows the keyboard: the pad taps the key it stands for.
void TapKey(int key) {
    INPUT taps[2]{};
    taps[0].type = taps[1].type = INPUT_KEYBOARD;
    taps[0].ki.wVk = taps[1].ki.wVk = WORD(key);
    taps[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, taps, sizeof(INPUT));
}

// The focus to the previous or next tab stop, as Shift+Tab and Tab move it; it stays
// where it is in a dialog with none (the hall of fame's name).
void MoveFocus(HWND dialog, bool previous) {
    HWND next = GetNextDlgTabItem(dialog, GetFocus(), previous);
    if (next && (GetWindowLongW(next, GWL_STYLE) & WS_TABSTOP)) SendMessageW(dialog, WM_NEXTDLGCTL, WPARAM(next), TRUE);
}

// The button Enter presses: the push button with the focus, else the default one
// (IDOK when there is none).
int EnterButton(HWND dialog) {
    HWND focus = GetFocus();
    if (focus && IsChild(dialog, focus) &&
        (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
        return GetDlgCtrlID(focus);
    }
    const LRESULT id = SendMessageW(dialog, DM_GETDEFID, 0, 0);
    return HIWORD(id) == DC_HASDEFID ? LOWORD(id) : IDOK;
}

}  // namespace

void SystemDialogWindow::OnPadKey(PadKey key, bool down) {
    using Kind = PadStep::Kind;
    const PadWindowState state{IsWindowEnabled(m_hWnd) != FALSE, win32::MenuHasKeyboard(), !m_bField};
    for (const PadStep& step : DecidePadKey(key, down, state)) {
        switch (step.kind) {
            case Kind::ReleaseGameKey: SetKeyDown(step.key, false, KeySource::Gamepad); break;
            case Kind::HoldGameKey: SetKeyDown(step.key, true, KeySource::Gamepad); break;
            case Kind::SendKey:
                SendMessageW(m_hWnd, down ? WM_KEYDOWN : WM_KEYUP, WPARAM(step.key), MAKELPARAM(1, down ? 0 : KF_REPEAT));
                break;
            case Kind::MenuKey: TapKey(step.key); break;
            case Kind::CloseMenu: EndMenu(); break;
            case Kind::FocusPrevious: MoveFocus(m_hWnd, true); break;
            case Kind::FocusNext: MoveFocus(m_hWnd, false); break;
            case Kind::Press: SendMessageW(m_hWnd, WM_COMMAND, WPARAM(EnterButton(m_hWnd)), 0); break;
            case Kind::Cancel: SendMessageW(m_hWnd, WM_COMMAND, IDCANCEL, 0); break;
            case Kind::OpenMenuBar:
                // SC_KEYMENU with the first drop-down's letter opens it as Alt+letter would.
                if (const wchar_t letter = FirstMenuMnemonic(m_hWnd)) PostMessageW(m_hWnd, WM_SYSCOMMAND, SC_KEYMENU, LPARAM(letter));
                break;
        }
    }
}

namespace win32 {

void DeliverPadKey(PadKey key, bool down) {
    CDialogEx* dialog = InnermostDialog();
    if (SystemDialogWindow* window = SystemDialogWindow::Of(dialog); window && window->m_hWnd) window->OnPadKey(key, down);
}

void TellPadRemoved() {
    for (CDialogEx* dialog : ModalDialogs()) {
        if (SystemDialogWindow* window = SystemDialogWindow::Of(dialog); window && window->m_hWnd) {
            SendMessageW(window->m_hWnd, WM_INPUT_DEVICE_CHANGE, GIDC_REMOVAL, 0);
        }
    }
}

}  // namespace win32

}  // namespace platform
