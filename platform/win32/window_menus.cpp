// The menus of a dialog's window: the drop-downs of the menu bar as the program's CMenu,
// and the window menu (the system menu) with the items the program appended.
#include "platform/win32/system_dialog_window.h"

#include <iterator>
#include <string>

namespace platform {

using win32::Narrow;
using win32::Widen;

LRESULT SystemDialogWindow::InitMenuPopup(HMENU popup, LPARAM lParam) {
    // The program sees a drop-down of the menu bar as a CMenu; what its command states
    // write there (texts, greyed items) goes back to the real menu. Every command starts
    // out enabled, whatever the real menu showed the last time it opened.
    if (HIWORD(lParam)) return 0;  // the system menu
    CMenu model;
    const int count = GetMenuItemCount(popup);
    for (int i = 0; i < count; i++) {
        wchar_t text[256] = L"";
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STRING | MIIM_SUBMENU;
        info.dwTypeData = text;
        info.cch = UINT(std::size(text));
        GetMenuItemInfoW(popup, UINT(i), TRUE, &info);
        if (info.fType & MFT_SEPARATOR) {
            model.AppendMenu(MF_SEPARATOR);
        } else {
            model.AppendMenu(MF_STRING, info.hSubMenu ? 0 : info.wID, Narrow(text).c_str());
        }
    }
    const LRESULT result = Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(&model), lParam);
    for (int i = 0; i < count && i < model.GetMenuItemCount(); i++) {
        const CMenu::Item& item = model.GetItem(i);
        if (item.IsSeparator() || item.id == 0) continue;
        const std::wstring text = Widen(item.text);
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STRING | MIIM_STATE;
        info.dwTypeData = const_cast<wchar_t*>(text.c_str());
        info.fState = item.IsEnabled() ? MFS_ENABLED : MFS_GRAYED;
        SetMenuItemInfoW(popup, UINT(i), TRUE, &info);
    }
    return result;
}

void SystemDialogWindow::ShowWindowMenu(int x, int y) {
    HMENU menu = ::GetSystemMenu(m_hWnd, FALSE);
    if (!menu) return;
    if (x == -1 && y == -1) {  // from the keyboard: under the client area's corner
        POINT corner{0, 0};
        ClientToScreen(m_hWnd, &corner);
        x = corner.x;
        y = corner.y;
    }
    // The system keeps the items' states (Restore, Size…) up to date as it shows the
    // menu from the caption; here they are brought up to date the same way.
    SendMessageW(m_hWnd, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    const UINT command = UINT(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, 0, m_hWnd, nullptr));
    if (command) SendMessageW(m_hWnd, WM_SYSCOMMAND, command, 0);
}

void SystemDialogWindow::CopySystemMenu() {
    if (HMENU system = ::GetSystemMenu(m_hWnd, FALSE)) {
        for (int i = 0; i < m_systemMenu.GetMenuItemCount(); i++) {
            const CMenu::Item& item = m_systemMenu.GetItem(i);
            AppendMenuW(system, item.IsSeparator() ? MF_SEPARATOR : (MF_STRING | (item.flags & MF_GRAYED)),
                        item.id, item.IsSeparator() ? nullptr : Widen(item.text).c_str());
        }
    }
    m_systemMenu = CMenu();
}

}  // namespace platform
