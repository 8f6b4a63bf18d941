// A window's menus opened and closed, and the item chosen carried out as a command.
#include "platform/keyboard.h"
#include "platform/drawn/dialog_window.h"

namespace platform {

void DialogWindow::OpenBarMenu(int index, bool fromKeyboard) {
    CMenu::Item& title = m_menuBar.GetItem(index);
    if (!title.popup) return;
    // Keys held now are released while the menu has them.
    ResetKeys();
    // The window brings the drop-down's items up to date before it shows.
    Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(title.popup.get()), MAKELPARAM(WORD(index), FALSE));
    m_menuView.OpenBar(index, fromKeyboard);
    Present();
}

void DialogWindow::OpenSystemMenu(int x, int y, bool fromKeyboard) {
    ResetKeys();
    Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(&m_systemMenu), MAKELPARAM(0, TRUE));
    m_menuView.OpenPopup(&m_systemMenu, x, y, Canvas().width, Canvas().height, fromKeyboard);
    Present();
}

void DialogWindow::CloseMenu() {
    if (!m_menuView.IsOpen()) return;
    m_menuView.Close();
    Present();
}

void DialogWindow::ChooseMenuItem(int item) {
    CMenu* menu = m_menuView.OpenMenu();
    const CMenu::Item& chosen = menu->GetItem(item);
    if (chosen.IsSeparator() || !chosen.IsEnabled()) return;
    const UINT id = chosen.id;
    const bool system = menu == &m_systemMenu;
    CloseMenu();
    Send(system ? WM_SYSCOMMAND : WM_COMMAND, WPARAM(id));
}

}  // namespace platform
