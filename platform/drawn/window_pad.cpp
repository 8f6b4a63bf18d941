// A gamepad's keys in a drawn window, as common/pad_window.cpp decides them: every step
// carried out as the drawn window's keyboard would.
#include "platform/dialog.h"
#include "platform/keyboard.h"
#include "platform/drawn/dialog_window.h"
#include "platform/common/pad_window.h"

namespace platform {

void DialogWindow::OnPadKey(PadKey key, bool down) {
    using Kind = PadStep::Kind;
    // Taken once, before any step runs: a step that closes the menu or disables the window does
    // not change which steps follow it.
    const PadWindowState state{m_bEnabled, m_menuView.IsOpen(), !m_template.items.empty()};
    for (const PadStep& step : DecidePadKey(key, down, state)) {
        switch (step.kind) {
            // Named as the gamepad's, so that letting go here leaves a key down that the keyboard
            // still holds.
            case Kind::ReleaseGameKey: SetKeyDown(step.key, false, KeySource::Gamepad); break;
            case Kind::HoldGameKey: SetKeyDown(step.key, true, KeySource::Gamepad); break;
            case Kind::SendKey:
                // The low word is a repeat count of 1; the high word carries KF_REPEAT on release,
                // as OnKeyUp sends it.
                Send(down ? WM_KEYDOWN : WM_KEYUP, WPARAM(step.key), MAKELPARAM(1, down ? 0 : KF_REPEAT));
                break;
            // No modifiers, so the menu never takes a pad key for an Alt combination.
            case Kind::MenuKey: OnMenuKey(step.key, 0); break;
            case Kind::CloseMenu: CloseMenu(); break;
            case Kind::FocusPrevious: MoveFocus(-1); break;
            case Kind::FocusNext: MoveFocus(+1); break;
            case Kind::Press: Send(WM_COMMAND, WPARAM(FocusedCommand())); break;
            case Kind::Cancel: Send(WM_COMMAND, WPARAM(IDCANCEL)); break;
            case Kind::OpenMenuBar:
                // With no titles there is no item 0 for OpenBarMenu to fetch.
                if (m_menuView.BarCount() > 0) OpenBarMenu(0, true);
                break;
        }
    }
}

}  // namespace platform
