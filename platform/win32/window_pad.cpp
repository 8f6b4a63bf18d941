// A pad's keys in a dialog's window: in a menu they tap the keys that work it, in a
// dialog with controls they press the default button or cancel, on the field they are
// the game's keys, and Back opens the menu bar.
#include "platform/win32/dialog_window.h"

#include <cwchar>
#include <iterator>

#include "platform/common/backend.h"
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

}  // namespace

void DialogWindow::OnPadKey(PadKey key, bool down) {
    const int gameKey = PadGameKey(key);
    if (gameKey && !down) SetKeyDown(gameKey, false, KeySource::Gamepad);
    if (win32::MenuHasKeyboard()) {
        // B and Back close the menu, the menu bar too (Esc would leave the bar selected).
        if (key == PadKey::B || key == PadKey::Back) {
            if (down) EndMenu();
            return;
        }
        // Otherwise the system's menu follows the keyboard: the pad taps the key it stands for.
        if (const WORD vk = WORD(PadMenuKey(key)); down && vk) {
            INPUT taps[2]{};
            taps[0].type = taps[1].type = INPUT_KEYBOARD;
            taps[0].ki.wVk = taps[1].ki.wVk = vk;
            taps[1].ki.dwFlags = KEYEVENTF_KEYUP;
            SendInput(2, taps, sizeof(INPUT));
        }
        return;
    }
    if (!m_bField) {
        // The dialog hears the press too, as on the other backends (drawn/window_pad.cpp).
        SendMessageW(m_hWnd, down ? WM_KEYDOWN : WM_KEYUP, WPARAM(PadVirtualKey(key)), MAKELPARAM(1, down ? 0 : KF_REPEAT));
        if (down && (key == PadKey::A || key == PadKey::Start)) {
            const LRESULT id = SendMessageW(m_hWnd, DM_GETDEFID, 0, 0);
            SendMessageW(m_hWnd, WM_COMMAND, HIWORD(id) == DC_HASDEFID ? LOWORD(id) : IDOK, 0);
        }
        if (down && (key == PadKey::B || key == PadKey::Back)) SendMessageW(m_hWnd, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    if (key == PadKey::Back) {
        if (const wchar_t letter = FirstMenuMnemonic(m_hWnd); down && letter) {
            PostMessageW(m_hWnd, WM_SYSCOMMAND, SC_KEYMENU, LPARAM(letter));
        }
        return;
    }
    if (gameKey && down) SetKeyDown(gameKey, true, KeySource::Gamepad);
    SendMessageW(m_hWnd, down ? WM_KEYDOWN : WM_KEYUP, WPARAM(PadVirtualKey(key)), MAKELPARAM(1, down ? 0 : KF_REPEAT));
}

namespace win32 {

void DeliverPadKey(PadKey key, bool down) {
    CDialogEx* dialog = InnermostDialog();
    if (DialogWindow* window = DialogWindow::Of(dialog); window && window->m_hWnd) window->OnPadKey(key, down);
}

void TellPadRemoved() {
    for (CDialogEx* dialog : ModalDialogs()) {
        if (DialogWindow* window = DialogWindow::Of(dialog); window && window->m_hWnd) {
            SendMessageW(window->m_hWnd, WM_INPUT_DEVICE_CHANGE, GIDC_REMOVAL, 0);
        }
    }
}

}  // namespace win32

}  // namespace platform
