// A dialog's controls: painted (drawn/controls.cpp) and the keyboard focus among them.
#include <algorithm>

#include "platform/drawn/controls.h"
#include "platform/drawn/dialog_window.h"

namespace platform {

void DialogWindow::PaintDefault() {
    if (!m_template.items.empty()) {
        TakeBackUnderMenu();
        // The controls are about to paint over the whole client area, banner included. With the
        // flag cleared, Present keeps the new picture as what lies under the banner and draws the
        // banner again.
        m_bBannerDrawn = false;
        if (m_itemTexts.empty()) {
            PaintControls(m_clientView, m_template, m_nFocus, m_nPressedButton);
        } else {
            // The copies point into the strings of m_itemTexts, which a later SetItemText may
            // change or move, so the list is built afresh at each painting.
            m_items.assign(m_template.items.begin(), m_template.items.end());
            for (DialogItemTemplate& item : m_items) {
                for (const auto& [id, text] : m_itemTexts) {
                    if (item.id == id) item.text = text.c_str();
                }
            }
            DialogTemplate shown = m_template;
            // The order of the items is the template's, so m_nFocus is a valid index into this
            // list too.
            shown.items = m_items;
            PaintControls(m_clientView, shown, m_nFocus, m_nPressedButton);
        }
    }
    Present();
}

void DialogWindow::SetItemText(int id, const char* text) {
    const auto same = std::find_if(m_itemTexts.begin(), m_itemTexts.end(), [&](const auto& t) { return t.first == id; });
    if (same != m_itemTexts.end()) same->second = text;
    else m_itemTexts.emplace_back(id, text);
    PaintDefault();
}

void DialogWindow::MoveFocus(int step) {
    const int next = NextTabStop(m_template.items, m_nFocus, step);
    // Nothing is repainted when there is no tab stop to go to or the step leads back to the same
    // control.
    if (next < 0 || next == m_nFocus) return;
    m_nFocus = next;
    PaintDefault();
}

int DialogWindow::FocusedCommand() const {
    if (m_nFocus >= 0) return m_template.items[std::size_t(m_nFocus)].id;
    return DefaultCommand(m_template);
}

}  // namespace platform
