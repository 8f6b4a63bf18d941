// The banner over the field (a big word and a line below it), drawn by GDI in a font of
// the system's where the other backends draw it with the glyphs (common/banner.h).
#include "platform/win32/dialog_window.h"

#include "platform/common/banner.h"

namespace platform {

void DialogWindow::DrawBanner(HDC hdc) const {
    if (m_bannerWord.empty()) return;
    const int width = m_picture.w;
    // Where the other backends draw it (common/banner.h), in a font of the system's: the
    // word kBannerScale times the 16-pixel text, its shadow as many pixels off.
    const auto draw = [&](const std::wstring& text, int scale, int top) {
        HFONT font = CreateFontW(-16 * scale, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, GB2312_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH,
                                 L"SimSun");
        HGDIOBJ old = SelectObject(hdc, font);
        SIZE extent{};
        GetTextExtentPoint32W(hdc, text.c_str(), int(text.size()), &extent);
        const int x = (width - extent.cx) / 2;
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, RGB(0, 0, 0));
        TextOutW(hdc, x + scale, top + scale, text.c_str(), int(text.size()));
        SetTextColor(hdc, RGB(255, 255, 255));
        TextOutW(hdc, x, top, text.c_str(), int(text.size()));
        SelectObject(hdc, old);
        DeleteObject(font);
    };
    draw(m_bannerWord, kBannerScale, kBannerTop);
    if (!m_bannerDetail.empty()) draw(m_bannerDetail, 1, kBannerTop + 16 * kBannerScale + 2 * kBannerScale);
}

void DialogWindow::SetBanner(std::wstring word, std::wstring detail) {
    m_bannerWord = std::move(word);
    m_bannerDetail = std::move(detail);
    // Shown at once, even on a field that stands still; taken away by the next frame.
    if (!m_bField || !m_hWnd) return;
    DrawBanner(m_pictureDC);
    if (HDC hdc = ::GetDC(m_hWnd)) {
        Present(hdc);
        ::ReleaseDC(m_hWnd, hdc);
    }
}

}  // namespace platform
