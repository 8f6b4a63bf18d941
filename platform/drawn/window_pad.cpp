// What a gamepad does in a window. In a dialog with buttons, the d-pad moves the focus
// among them, A (or Start) presses the focused one and B or Back cancel; in an open
// menu the d-pad moves, A chooses and B or Back close it; in the play field its keys
// are the game's keys (held in the key latch as the keyboard's are) and Back opens the
// game menu. Every press and release reaches the dialog as a key message as well.
#include "platform/dialog.h"
#include "platform/keyboard.h"
#include "platform/drawn/dialog_window.h"
#include "platform/common/pad_keys.h"

namespace platform {

void DialogWindow::OnPadKey(PadKey key, bool down) {
    if (const int vk = PadGameKey(key); vk && !down) SetKeyDown(vk, false, KeySource::Gamepad);
    if (!m_bEnabled) return;
    if (m_menuView.IsOpen()) {
        if (down && PadMenuKey(key)) OnMenuKey(PadMenuKey(key), 0);
        return;
    }
    if (!m_template.items.empty()) {
        // The dialog hears the press too, as it hears the keyboard's arrows: one that
        // edits with the d-pad (the hall of fame's name) has no buttons to move among.
        Send(down ? WM_KEYDOWN : WM_KEYUP, WPARAM(PadVirtualKey(key)), MAKELPARAM(1, down ? 0 : KF_REPEAT));
        if (!down) return;
        if (key == PadKey::Up || key == PadKey::Left) MoveFocus(-1);
        if (key == PadKey::Down || key == PadKey::Right) MoveFocus(+1);
        if (key == PadKey::A || key == PadKey::Start) Send(WM_COMMAND, WPARAM(FocusedCommand()));
        if (key == PadKey::B || key == PadKey::Back) Send(WM_COMMAND, WPARAM(IDCANCEL));
        return;
    }
    if (key == PadKey::Back) {
        if (down && m_menuView.BarCount() > 0) OpenBarMenu(0, true);
        return;
    }
    if (const int vk = PadGameKey(key); vk && down) SetKeyDown(vk, true, KeySource::Gamepad);
    Send(down ? WM_KEYDOWN : WM_KEYUP, WPARAM(PadVirtualKey(key)), MAKELPARAM(1, down ? 0 : KF_REPEAT));
}

}  // namespace platform
