// A dialog's controls: painted, found under the mouse, and the keyboard focus among them.
#include <algorithm>

#include "platform/resources.h"
#include "platform/sdl/client_area.h"
#include "platform/sdl/sdl_draw.h"
#include "platform/sdl/sdl_gdi.h"
#include "platform/sdl/sdl_window.h"

namespace platform {
namespace {

constexpr SDL_Color kButtonColor{225, 225, 225, 255};
constexpr SDL_Color kButtonBorder{173, 173, 173, 255};
constexpr SDL_Color kDefaultButtonBorder{0, 120, 215, 255};
constexpr COLORREF kDialogTextColor = RGB(0, 0, 0);

// A label, "&" marking the underlined character unless the control says otherwise.
void DrawControlText(HDC hdc, int x, int y, const char* text, bool prefix) {
    const MnemonicText m = prefix ? StripMnemonic(text) : MnemonicText{text, -1, 0};
    DrawUtf8Text(hdc, x, y, m.text.c_str(), int(m.text.size()));
    if (m.offset < 0) return;
    const int before = MeasureUtf8Text(m.text.c_str(), m.offset);
    const int width = MeasureUtf8Text(m.text.c_str() + m.offset, m.length);
    SDL_Rect line{x + before, y + TextLineHeight() - 1, std::max(width - 1, 1), 1};
    SDL_FillRect(SurfaceOf(hdc), &line, SDL_MapRGB(SurfaceOf(hdc)->format, 0, 0, 0));
}

}  // namespace

SDL_Rect DialogWindow::ControlRect(const DialogItemTemplate& item) const {
    return {DialogUnitsToPixelsX(item.x), DialogUnitsToPixelsY(item.y),
            DialogUnitsToPixelsX(item.cx), DialogUnitsToPixelsY(item.cy)};
}

void DialogWindow::PaintDefault() {
    if (!m_template.items.empty()) {
        m_bBannerDrawn = false;
        Fill(m_pClient, {0, 0, m_pClient->w, m_pClient->h}, kDialogColor);
        HDC hdc = CreateSurfaceDC(m_pClient);
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, kDialogTextColor);
        for (const DialogItemTemplate& item : m_template.items) {
            const SDL_Rect r = ControlRect(item);
            if (item.controlClass == ControlClass::Static && (item.style & 0x1F) == SS_ICON) {
                HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(item.icon));
                DrawIcon(hdc, r.x, r.y, icon);
                DestroyIcon(icon);
            } else if (item.controlClass == ControlClass::Static) {
                // A static control's text is cut at its sides; our font is taller
                // than the line the template allows for, so not at its foot.
                const SDL_Rect clip{r.x, r.y, r.w, std::max(r.h, TextLineHeight())};
                SDL_SetClipRect(m_pClient, &clip);
                DrawControlText(hdc, r.x, r.y, item.text, !(item.style & SS_NOPREFIX));
                SDL_SetClipRect(m_pClient, nullptr);
            } else {
                // The focused push button is the one Enter presses, and looks it.
                const int index = int(&item - m_template.items.data());
                const bool focused = index == m_nFocus;
                const bool isDefault = m_nFocus >= 0 ? focused : (item.style & BS_DEFPUSHBUTTON) != 0;
                const bool pressed = m_nPressedButton == item.id;
                Fill(m_pClient, r, pressed ? SDL_Color{204, 228, 247, 255} : kButtonColor);
                Frame(m_pClient, r, isDefault ? kDefaultButtonBorder : kButtonBorder);
                if (isDefault) Frame(m_pClient, {r.x + 1, r.y + 1, r.w - 2, r.h - 2}, kDefaultButtonBorder);
                const MnemonicText label = StripMnemonic(item.text);
                const int w = MeasureUtf8Text(label.text.c_str(), int(label.text.size()));
                DrawControlText(hdc, r.x + (r.w - w) / 2, r.y + (r.h - TextLineHeight()) / 2,
                                item.text, true);
                if (focused) DrawFocusRect(m_pClient, {r.x + 3, r.y + 3, r.w - 6, r.h - 6});
            }
        }
        DeleteDC(hdc);
    }
    Present();
}

int DialogWindow::ButtonAt(int x, int y) const {
    int hit = 0;
    for (const DialogItemTemplate& item : m_template.items) {
        const SDL_Rect r = ControlRect(item);
        if (item.controlClass == ControlClass::Button && x >= r.x && x < r.x + r.w && y >= r.y &&
            y < r.y + r.h) {
            hit = item.id;
        }
    }
    return hit;
}

void DialogWindow::MoveFocus(int step) {
    const int next = NextTabStop(m_template.items, m_nFocus, step);
    if (next < 0 || next == m_nFocus) return;
    m_nFocus = next;
    PaintDefault();
}

int DialogWindow::FocusedCommand() const {
    if (m_nFocus >= 0) return m_template.items[std::size_t(m_nFocus)].id;
    return DefaultCommand();
}

int DialogWindow::DefaultCommand() const {
    for (const DialogItemTemplate& item : m_template.items) {
        if (item.controlClass == ControlClass::Button && (item.style & BS_DEFPUSHBUTTON)) return item.id;
    }
    return IDOK;
}

}  // namespace platform
