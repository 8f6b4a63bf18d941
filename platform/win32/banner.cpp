// The banner over the field (a big word and a line below it), drawn by GDI in a font of
// the system's where the other backends draw it with the glyphs (common/banner.h).
#include "platform/win32/system_dialog_window.h"

#include "platform/common/banner.h"

namespace platform {

namespace {

// The banner's font at `scale` times the 16-pixel text, bold as the glyphs are.
HFONT BannerFont(int scale) {
    return CreateFontW(-16 * scale, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, L"SimSun");
}

int TextWidth(HDC hdc, HFONT font, const std::wstring& text) {
    HGDIOBJ old = SelectObject(hdc, font);
    SIZE extent{};
    GetTextExtentPoint32W(hdc, text.c_str(), int(text.size()), &extent);
    SelectObject(hdc, old);
    return extent.cx;
}

void DrawShadowed(HDC hdc, HFONT font, const std::wstring& text, Point at, int shadow) {
    HGDIOBJ old = SelectObject(hdc, font);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(0, 0, 0));
    TextOutW(hdc, at.x + shadow, at.y + shadow, text.c_str(), int(text.size()));
    SetTextColor(hdc, RGB(255, 255, 255));
    TextOutW(hdc, at.x, at.y, text.c_str(), int(text.size()));
    SelectObject(hdc, old);
}

}  // namespace

void SystemDialogWindow::DrawBanner(HDC hdc) {
    if (m_bannerWord.empty()) return;
    if (!m_bannerFonts[0]) {
        m_bannerFonts[0] = BannerFont(kBannerScale);
        m_bannerFonts[1] = BannerFont(1);
    }
    // Where the other backends draw it (common/banner.h), in a font of the system's whose
    // line is the glyphs' 16 pixels.
    if (!m_bannerPlaces) {
        m_bannerPlaces = PlaceBanner(m_picture.w, TextWidth(hdc, m_bannerFonts[0], m_bannerWord),
                                     TextWidth(hdc, m_bannerFonts[1], m_bannerDetail), 16);
    }
    DrawShadowed(hdc, m_bannerFonts[0], m_bannerWord, m_bannerPlaces->word, m_bannerPlaces->wordShadow);
    if (!m_bannerDetail.empty()) {
        DrawShadowed(hdc, m_bannerFonts[1], m_bannerDetail, m_bannerPlaces->detail, m_bannerPlaces->detailShadow);
    }
}

void SystemDialogWindow::SetBanner(std::wstring word, std::wstring detail) {
    m_bannerWord = std::move(word);
    m_bannerDetail = std::move(detail);
    m_bannerPlaces.reset();
    // Shown at once, even on a field that stands still; taken away by the next frame.
    if (!m_bField || !m_hWnd) return;
    DrawBanner(m_pictureDC);
    if (HDC hdc = ::GetDC(m_hWnd)) {
        Present(hdc);
        ::ReleaseDC(m_hWnd, hdc);
    }
}

}  // namespace platform
