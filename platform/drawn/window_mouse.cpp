// The mouse in a window: the menu bar and open menus, the system menu, and push buttons.
#include "platform/drawn/controls.h"
#include "platform/drawn/dialog_window.h"

namespace platform {

void DialogWindow::OnMouseButton(Point at, MouseButton button, bool down) {
    if (!m_bEnabled) return;
    const int x = at.x;
    const int y = at.y;
    if (button == MouseButton::Right) {
        if (down) OpenSystemMenu(x, y, false);
        return;
    }

    if (m_menuView.IsOpen()) {
        const int title = m_menuView.BarIndexAt(x, y);
        if (down && title >= 0 && title == m_menuView.OpenBarIndex()) {
            CloseMenu();  // a second click on the open title closes it
        } else if (down && title >= 0) {
            OpenBarMenu(title, false);
        } else if (down && !m_menuView.PopupContains(x, y)) {
            CloseMenu();
        } else if (!down) {
            const int item = m_menuView.ItemAt(x, y);
            // A greyed item cannot be chosen: the menu stays open.
            if (item >= 0 && m_menuView.OpenMenu()->GetItem(item).IsEnabled() &&
                !m_menuView.OpenMenu()->GetItem(item).IsSeparator()) {
                ChooseMenuItem(item);
            }
        }
        return;
    }
    if (down) {
        const int title = m_menuView.BarIndexAt(x, y);
        if (title >= 0) {
            OpenBarMenu(title, false);
            return;
        }
    }
    // Push buttons: pressed by the mouse going down on them, clicked by its coming up
    // on the same button.
    const int hit = platform::ButtonAt(m_template, x, y - m_menuView.BarHeight());
    if (down) {
        m_nPressedButton = hit;
        if (hit) PaintDefault();
    } else if (m_nPressedButton) {
        const int pressed = m_nPressedButton;
        m_nPressedButton = 0;
        PaintDefault();
        if (hit == pressed) Send(WM_COMMAND, WPARAM(pressed));
    }
}

void DialogWindow::OnMouseMotion(Point at) {
    if (!m_bEnabled || !m_menuView.IsOpen()) return;
    const int title = m_menuView.BarIndexAt(at.x, at.y);
    if (title >= 0 && m_menuView.OpenBarIndex() >= 0 && title != m_menuView.OpenBarIndex()) {
        OpenBarMenu(title, false);  // sliding along the bar opens the next drop-down
        return;
    }
    const int item = m_menuView.ItemAt(at.x, at.y);
    if (item != m_menuView.Highlight() && (item >= 0 || m_menuView.PopupContains(at.x, at.y))) {
        m_menuView.SetHighlight(item);
        Present();
    }
}

}  // namespace platform
