// A window's client area: drawn into through a DC, shown with the banner and menu over it.
#include <algorithm>

#include "platform/sdl/banner.h"
#include "platform/sdl/client_area.h"
#include "platform/sdl/sdl_draw.h"
#include "platform/sdl/sdl_gdi.h"
#include "platform/sdl/sdl_window.h"

namespace platform {

SDL_Surface* NewClientSurface(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                    kSurfaceFormat);
    if (s) Fill(s, {0, 0, s->w, s->h}, kDialogColor);
    return s;
}

RECT DialogWindow::ClientRect() const { return {0, 0, m_pClient->w, m_pClient->h}; }

HDC DialogWindow::GetDC() {
    m_bBannerDrawn = false;  // a new scene comes
    return CreateSurfaceDC(m_pClient);
}

int DialogWindow::ReleaseDC(HDC hdc) {
    if (!hdc) return 0;
    DeleteDC(hdc);
    Present();
    return 1;
}

void DialogWindow::Present() {
    if (!m_bShown || !m_bRedraw) return;
    if (!m_bannerWord.empty() && !m_bBannerDrawn) {
        // What lies under the banner is kept, to be put back when it goes.
        if (!m_pUnderBanner || m_pUnderBanner->w != m_pClient->w || m_pUnderBanner->h != m_pClient->h) {
            if (m_pUnderBanner) SDL_FreeSurface(m_pUnderBanner);
            m_pUnderBanner = NewClientSurface(m_pClient->w, m_pClient->h);
        }
        if (m_pUnderBanner) SDL_BlitSurface(m_pClient, nullptr, m_pUnderBanner, nullptr);
        DrawBanner(m_pClient, DialogUnitsToPixelsX(m_template.cx), DialogUnitsToPixelsY(m_template.cy),
                   m_bannerWord, m_bannerDetail);
        m_bBannerDrawn = true;
    }
    SDL_Surface* canvas = m_presenter.Canvas();
    SDL_Rect below{0, m_menuView.BarHeight(), m_pClient->w, m_pClient->h};
    SDL_BlitSurface(m_pClient, nullptr, canvas, &below);
    m_menuView.Draw(canvas);
    m_presenter.Present();
}

void DialogWindow::SetBanner(const char* word, const char* detail) {
    if (m_bBannerDrawn && m_pUnderBanner) SDL_BlitSurface(m_pUnderBanner, nullptr, m_pClient, nullptr);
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
