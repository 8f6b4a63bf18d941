// A dialog's controls: painted (common/controls.cpp) and the keyboard focus among them.
#include "platform/common/controls.h"
#include "platform/common/dialog_window.h"

namespace platform {

void DialogWindow::PaintDefault() {
    if (!m_template.items.empty()) {
        m_bBannerDrawn = false;
        PaintControls(m_client.View(), m_template, m_nFocus, m_nPressedButton);
    }
    Present();
}

void DialogWindow::MoveFocus(int step) {
    const int next = NextTabStop(m_template.items, m_nFocus, step);
    if (next < 0 || next == m_nFocus) return;
    m_nFocus = next;
    PaintDefault();
}

int DialogWindow::FocusedCommand() const {
    if (m_nFocus >= 0) return m_template.items[std::size_t(m_nFocus)].id;
    return DefaultCommand(m_template);
}

}  // namespace platform
