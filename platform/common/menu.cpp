/*
 * Builds menus item by item or from a template, updates single items through CCmdUI, and reads the
 * '&' marks in labels. A menu owns its drop-downs through its items.
 */
#include "platform/menu.h"

#include <cctype>

#include "platform/templates.h"

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, LPCSTR text) {
    if (flags & MF_POPUP) return FALSE;  // drop-downs come from AppendPopup
    Item item;
    item.flags = flags;
    if (!(flags & MF_SEPARATOR)) {
        item.id = UINT(id);
        item.text = text ? text : "";
    }
    m_items.push_back(std::move(item));
    return TRUE;
}

CMenu* CMenu::AppendPopup(LPCSTR text) {
    Item item;
    item.flags = MF_POPUP;
    item.text = text ? text : "";
    item.popup = std::make_unique<CMenu>();
    m_items.push_back(std::move(item));
    // The pointer stays good while more items are added, since the vector moves the unique_ptr and
    // not the menu it owns.
    return m_items.back().popup.get();
}

bool CMenu::LoadMenu(UINT id) {
    const MenuTemplate* menu = platform::FindMenuTemplate(id);
    if (!menu) return false;
    // Cleared only once the template is found, so a failed load keeps the old items.
    m_items.clear();
    for (const MenuPopupTemplate& popup : menu->popups) {
        CMenu* dropDown = AppendPopup(popup.text);
        for (const MenuItemTemplate& item : popup.items) {
            // A template item without text stands for a separator.
            if (item.text) {
                dropDown->AppendMenu(MF_STRING, item.id, item.text);
            } else {
                dropDown->AppendMenu(MF_SEPARATOR);
            }
        }
    }
    return true;
}

void CCmdUI::Enable(BOOL on) {
    m_bEnabled = on;
    if (m_pItem) {
        m_pItem->flags = on ? (m_pItem->flags & ~MF_GRAYED) : (m_pItem->flags | MF_GRAYED);
    }
}

void CCmdUI::SetText(LPCSTR text) {
    if (m_pItem && text) m_pItem->text = text;
}

namespace platform {

// "Save && E&xit" gives "Save & Exit" with offset 8 and length 1, both counted in bytes of the
// stripped text. Only the first mark counts; later single ones are dropped, and a '&' at the very
// end is kept as text.
MnemonicText StripMnemonic(const std::string& label) {
    MnemonicText out;
    for (std::size_t i = 0; i < label.size(); i++) {
        if (label[i] != '&' || i + 1 == label.size()) {
            out.text += label[i];
        } else if (label[i + 1] == '&') {
            out.text += '&';
            i++;
        } else if (out.offset < 0) {
            // The marked character, however many bytes long it is in UTF-8.
            std::size_t end = i + 2;
            while (end < label.size() && (static_cast<unsigned char>(label[end]) & 0xC0) == 0x80) end++;
            out.offset = int(out.text.size());
            out.length = int(end - i - 1);
            out.text += label.substr(i + 1, end - i - 1);
            // The loop's i++ then lands on the first byte after the marked character.
            i = end - 1;
        }
    }
    return out;
}

char MnemonicOf(const std::string& label) {
    const MnemonicText m = StripMnemonic(label);
    // A marked character of several bytes gives 0, as does a label with no mark.
    if (m.offset < 0 || m.length != 1) return 0;
    return char(std::toupper(static_cast<unsigned char>(m.text[std::size_t(m.offset)])));
}

}  // namespace platform
