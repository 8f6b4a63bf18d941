// Menus: a menu bar's drop-downs, a window's system menu, and the command-state object
// through which a window says whether a command can be chosen and what it is called.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/win_types.h"

#if !SKYRAID_WIN32_FROM_SYSTEM
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;
#endif  // !SKYRAID_WIN32_FROM_SYSTEM

class CMenu {
public:
    struct Item {
        UINT flags = MF_STRING;
        UINT id = 0;
        std::string text;  // UTF-8; "&" marks the mnemonic, "&&" is an ampersand
        std::unique_ptr<CMenu> popup;

        bool IsSeparator() const { return (flags & MF_SEPARATOR) != 0; }
        bool IsEnabled() const { return (flags & MF_GRAYED) == 0; }
    };

    // A separator, or a command item `id` labelled `text`.
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCSTR text = nullptr);
    // A drop-down labelled `text`; returns it to be filled.
    CMenu* AppendPopup(LPCSTR text);
    // The menu bar of menu resource `id`; false when there is none.
    bool LoadMenu(UINT id);

    int GetMenuItemCount() const { return int(m_items.size()); }
    Item& GetItem(int index) { return m_items[std::size_t(index)]; }
    const Item& GetItem(int index) const { return m_items[std::size_t(index)]; }

private:
    std::vector<Item> m_items;
};

// The state of one command: asked of the window when a drop-down is about to show
// (the item's text and enabled look follow it) and before a chosen command runs (the
// test then records only whether it is enabled).
class CCmdUI {
public:
    // For a menu item; `item` null for the test before a command runs.
    CCmdUI(UINT id, CMenu::Item* item) : m_nID(id), m_pItem(item) {}

    void Enable(BOOL on = TRUE);
    void SetText(LPCSTR text);  // UTF-8
    BOOL IsEnabled() const { return m_bEnabled; }

    UINT m_nID;

private:
    CMenu::Item* m_pItem;
    BOOL m_bEnabled = TRUE;  // a command starts out enabled
};

namespace platform {

// A label without its "&" marks, with the byte offset and length of the marked
// character (offset -1 when there is none).
struct MnemonicText {
    std::string text;
    int offset = -1;
    int length = 0;
};
MnemonicText StripMnemonic(const std::string& label);
// The marked letter in upper case, or 0.
char MnemonicOf(const std::string& label);

}  // namespace platform
