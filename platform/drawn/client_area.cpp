// A window's client area: drawn into through a DC, shown with the banner and menu over it.
#include "platform/common/banner.h"
#include "platform/common/gdi_objects.h"
#include "platform/drawn/dialog_window.h"

namespace platform {

RECT DialogWindow::ClientRect() const { return {0, 0, m_client.Width(), m_client.Height()}; }

HDC DialogWindow::GetDC() {
    m_bBannerDrawn = false;  // a new scene comes
    return CreatePixelsDC(m_client.View());
}

int DialogWindow::ReleaseDC(HDC hdc) {
    if (!hdc) return 0;
    DeleteDC(hdc);
    Present();
    OnFrameDrawn();
    return 1;
}

void DialogWindow::Present() {
    if (!m_bShown || !m_bRedraw) return;
    const Pixels& client = m_client.View();
    if (!m_bannerWord.empty() && !m_bBannerDrawn) {
        // What lies under the banner is kept, to be put back when it goes.
        if (m_underBanner.Width() != client.width || m_underBanner.Height() != client.height) {
            m_underBanner.Resize(client.width, client.height);
        }
        CopyBox(m_underBanner.View(), 0, 0, client, {0, 0, client.width, client.height});
        DrawBanner(client, DialogUnitsToPixelsX(m_template.cx), m_bannerWord,
                   m_bannerDetail);
        m_bBannerDrawn = true;
    }
    const Pixels& canvas = Canvas();
    CopyBox(canvas, 0, m_menuView.BarHeight(), client, {0, 0, client.width, client.height});
    m_menuView.DrawChanged(canvas);
    ShowCanvas();
}

void DialogWindow::SetBanner(const char* word, const char* detail) {
    if (m_bBannerDrawn) {
        const Pixels& under = m_underBanner.View();
        CopyBox(m_client.View(), 0, 0, under, {0, 0, under.width, under.height});
    }
    m_bBannerDrawn = false;
    m_bannerWord = word ? word : "";
    m_bannerDetail = detail ? detail : "";
    Present();
}

void DialogWindow::SetRedraw(bool redraw) {
    m_bRedraw = redraw;
    Present();
}

}  // namespace platform
