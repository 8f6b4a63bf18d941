// A window's client area: drawn into through a DC, shown with the banner and menu over it.
#include "platform/common/banner.h"
#include "platform/common/gdi_objects.h"
#include "platform/drawn/dialog_window.h"

namespace platform {

RECT DialogWindow::ClientRect() const { return {0, 0, m_client.Width(), m_client.Height()}; }

HDC DialogWindow::GetDC() {
    TakeBackUnderMenu();
    m_bBannerDrawn = false;  // a new scene comes
    return CreatePixelsDC(m_clientView);
}

int DialogWindow::ReleaseDC(HDC hdc) {
    if (!hdc) return 0;
    DeleteDC(hdc);
    Present();
    OnFrameDrawn();
    return 1;
}

void DialogWindow::PlaceClient() {
    if (!m_native) return;
    const Pixels& canvas = Canvas();
    const int bar = m_menuView.BarHeight();
    const int width = m_client.Width();
    const int height = m_client.Height();
    // Frames drawn while the window does not show them (SetRedraw off) stay off the
    // canvas: the page may show it at any time, with a dialog over it.
    const bool inCanvas =
        m_bShown && m_bRedraw && canvas.width == width && canvas.height == bar + height;
    const Pixels place =
        inCanvas ? Pixels{canvas.Row(bar), width, height, canvas.pitch} : m_client.View();
    if (place.data == m_clientView.data) return;
    CopyBox(place, 0, 0, m_clientView, {0, 0, width, height});
    if (m_bMenuDrawn) {
        // The menu stays on the screen as it was drawn; the client area is without it.
        const Pixels& under = m_underMenu.View();
        CopyBox(place, m_underMenuAt.x, m_underMenuAt.y - bar, under,
                {0, 0, under.width, under.height});
        m_bMenuDrawn = false;
    }
    m_clientView = place;
}

void DialogWindow::TakeBackUnderMenu() {
    if (!m_bMenuDrawn) return;
    m_bMenuDrawn = false;
    const Pixels& under = m_underMenu.View();
    CopyBox(Canvas(), m_underMenuAt.x, m_underMenuAt.y, under, {0, 0, under.width, under.height});
}

void DialogWindow::Present() {
    if (!m_bShown || !m_bRedraw) return;
    PlaceClient();
    TakeBackUnderMenu();
    const Pixels& client = m_clientView;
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
    const int bar = m_menuView.BarHeight();
    const bool inCanvas = client.data == canvas.Row(bar);
    if (!inCanvas) CopyBox(canvas, 0, bar, client, {0, 0, client.width, client.height});
    if (m_menuView.IsOpen() && inCanvas) {
        const Box box = ClipTo(canvas, m_menuView.OpenBox());
        if (m_underMenu.Width() != box.w || m_underMenu.Height() != box.h) {
            m_underMenu.Resize(box.w, box.h);
        }
        CopyBox(m_underMenu.View(), 0, 0, canvas, box);
        m_underMenuAt = {box.x, box.y};
        m_bMenuDrawn = true;
    }
    m_menuView.DrawChanged(canvas);
    ShowCanvas();
}

void DialogWindow::SetBanner(const char* word, const char* detail) {
    if (m_bBannerDrawn) {
        TakeBackUnderMenu();
        const Pixels& under = m_underBanner.View();
        CopyBox(m_clientView, 0, 0, under, {0, 0, under.width, under.height});
    }
    m_bBannerDrawn = false;
    m_bannerWord = word ? word : "";
    m_bannerDetail = detail ? detail : "";
    Present();
}

void DialogWindow::SetRedraw(bool redraw) {
    m_bRedraw = redraw;
    PlaceClient();
    Present();
}

}  // namespace platform
