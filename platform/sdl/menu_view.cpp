/*
 * Lays out, hit-tests and draws a menu bar and at most one open popup, which hangs under a bar
 * title or stands at a given point. Opening sets the menu, its bar index, its origin and the
 * highlight; the other methods work from that state. Rectangles are computed anew from the labels
 * at each call, and drawing and hit-testing share them, so a click lands on what is seen.
 * PopupRect and ItemRect read the open menu unchecked, so one must be open before they are called.
 */
#include "platform/sdl/menu_view.h"

#include <algorithm>
#include <cctype>

#include "platform/sdl/sdl_draw.h"
#include "platform/sdl/sdl_gdi.h"

namespace platform {
namespace {

constexpr int kTitlePadding = 7;    // either side of a title in the bar
constexpr int kItemHeight = 22;
constexpr int kSeparatorHeight = 9;
constexpr int kPopupPadding = 3;    // above the first item and below the last
constexpr int kItemTextLeft = 28;   // room for a check mark, as on Windows
constexpr int kItemTextRight = 28;
constexpr int kPopupMinWidth = 96;

constexpr SDL_Color kBarColor{255, 255, 255, 255};
constexpr SDL_Color kTitleOpenColor{204, 232, 255, 255};
constexpr SDL_Color kPopupColor{242, 242, 242, 255};
constexpr SDL_Color kPopupBorder{204, 204, 204, 255};
constexpr SDL_Color kHighlightColor{145, 201, 247, 255};
constexpr SDL_Color kGrayedHighlightColor{230, 230, 230, 255};
constexpr SDL_Color kSeparatorColor{215, 215, 215, 255};
constexpr COLORREF kTextColor = RGB(0, 0, 0);
constexpr COLORREF kGrayedTextColor = RGB(109, 109, 109);


// Measures the stripped text, the same text DrawLabel draws, so the layout matches the pixels.
int LabelWidth(const std::string& label) {
    const MnemonicText m = StripMnemonic(label);
    return MeasureUtf8Text(m.text.c_str(), int(m.text.size()));
}

// A label with its mnemonic underlined, its top-left at (x, y).
void DrawLabel(HDC hdc, int x, int y, const std::string& label, COLORREF color) {
    const MnemonicText m = StripMnemonic(label);
    SetTextColor(hdc, color);
    DrawUtf8Text(hdc, x, y, m.text.c_str(), int(m.text.size()));
    if (m.offset < 0) return;
    // Offset and length count bytes of the UTF-8 text, so the underline starts after the measured
    // width of the bytes before the mnemonic.
    const int before = MeasureUtf8Text(m.text.c_str(), m.offset);
    const int width = MeasureUtf8Text(m.text.c_str() + m.offset, m.length);
    // The line lies on the last row of the text line and is one pixel shorter than the letter's
    // advance, but never less than one pixel long.
    SDL_Rect line{x + before, y + TextLineHeight() - 1, std::max(width - 1, 1), 1};
    SDL_FillRect(SurfaceOf(hdc), &line,
                 SDL_MapRGB(SurfaceOf(hdc)->format, GetRValue(color), GetGValue(color), GetBValue(color)));
}

// The cast matters because toupper is undefined for negative values, which a plain char above 127
// can have.
char UpperLetter(char c) { return char(std::toupper(static_cast<unsigned char>(c))); }

}  // namespace

// An index out of range or a title without a popup changes nothing: a popup already open stays
// open.
void MenuView::OpenBar(int index, bool fromKeyboard) {
    if (index < 0 || index >= BarCount() || !m_bar->GetItem(index).popup) return;
    // Only borrowed: the bar's item still owns the popup, so it must outlive its time as the open
    // menu.
    m_open = m_bar->GetItem(index).popup.get();
    m_barIndex = index;
    const SDL_Rect title = TitleRect(index);
    m_origin = {title.x, kBarHeight};
    m_highlight = -1;
    if (fromKeyboard) MoveHighlight(+1);
}

void MenuView::OpenPopup(CMenu* menu, int x, int y, int windowWidth, int windowHeight,
                         bool fromKeyboard) {
    m_open = menu;
    m_barIndex = -1;
    m_origin = {0, 0};
    // PopupRect walks m_open, so the menu is set first; only the size is used here, to place the
    // popup.
    const SDL_Rect size = PopupRect();
    // Pushed back inside the window: a popup 120 wide asked for at x 250 in a window 300 wide
    // opens at 180. One larger than the window starts at 0, so its top-left stays in view.
    m_origin = {std::max(0, std::min(x, windowWidth - size.w)),
                std::max(0, std::min(y, windowHeight - size.h))};
    m_highlight = -1;
    if (fromKeyboard) MoveHighlight(+1);
}

void MenuView::Close() {
    m_open = nullptr;
    m_barIndex = -1;
    m_highlight = -1;
}

// A separator, an index out of range or a closed menu clears the highlight. Grayed items can be
// highlighted.
void MenuView::SetHighlight(int item) {
    m_highlight = (m_open && item >= 0 && item < m_open->GetMenuItemCount() &&
                   !m_open->GetItem(item).IsSeparator())
                      ? item
                      : -1;
}

void MenuView::MoveHighlight(int step) {
    if (!m_open) return;
    const int count = m_open->GetMenuItemCount();
    // With no highlight the start is just outside the list, so a step of +1 reaches item 0 and a
    // step of -1 the last item.
    int item = m_highlight < 0 ? (step > 0 ? -1 : count) : m_highlight;
    // At most one round, so a menu of separators alone ends the loop with the highlight unchanged,
    // and an empty menu never reaches the division by count.
    for (int tries = 0; tries < count; tries++) {
        // C++ keeps the sign in a remainder, hence the second one: from item 0 of 4, a step of -1
        // gives -1, then 3.
        item = ((item + step) % count + count) % count;
        if (!m_open->GetItem(item).IsSeparator()) {
            m_highlight = item;
            return;
        }
    }
}

SDL_Rect MenuView::TitleRect(int index) const {
    int x = 0;
    // Titles lie side by side without gaps: with labels 30 and 40 wide, the second title starts at
    // 44 and is 54 wide.
    for (int i = 0; i < index; i++) x += LabelWidth(m_bar->GetItem(i).text) + 2 * kTitlePadding;
    return {x, 0, LabelWidth(m_bar->GetItem(index).text) + 2 * kTitlePadding, kBarHeight};
}

// The widest label sets the width, above a minimum; separators add height only. Two items with a
// separator between them are 6 + 22 + 9 + 22 = 59 high.
SDL_Rect MenuView::PopupRect() const {
    int width = kPopupMinWidth;
    int height = 2 * kPopupPadding;
    for (int i = 0; i < m_open->GetMenuItemCount(); i++) {
        const CMenu::Item& item = m_open->GetItem(i);
        if (item.IsSeparator()) {
            height += kSeparatorHeight;
        } else {
            height += kItemHeight;
            width = std::max(width, kItemTextLeft + LabelWidth(item.text) + kItemTextRight);
        }
    }
    return {m_origin.x, m_origin.y, width, height};
}

SDL_Rect MenuView::ItemRect(int item) const {
    const SDL_Rect popup = PopupRect();
    int y = popup.y + kPopupPadding;
    for (int i = 0; i < item; i++) {
        y += m_open->GetItem(i).IsSeparator() ? kSeparatorHeight : kItemHeight;
    }
    const int h = m_open->GetItem(item).IsSeparator() ? kSeparatorHeight : kItemHeight;
    // Two pixels in from each side, so that a highlight does not paint over the popup's border.
    return {popup.x + 2, y, popup.w - 4, h};
}

int MenuView::BarIndexAt(int x, int y) const {
    if (!m_bar || y < 0 || y >= kBarHeight) return -1;
    for (int i = 0; i < BarCount(); i++) {
        const SDL_Rect r = TitleRect(i);
        // The right edge is excluded, so the pixel where two titles meet belongs to the second
        // alone.
        if (x >= r.x && x < r.x + r.w) return i;
    }
    return -1;
}

int MenuView::BarIndexOfMnemonic(char letter) const {
    for (int i = 0; i < BarCount(); i++) {
        // Only the typed letter is raised here, so the match relies on MnemonicOf giving upper
        // case. The first of several equal mnemonics wins.
        if (MnemonicOf(m_bar->GetItem(i).text) == UpperLetter(letter)) return i;
    }
    return -1;
}

bool MenuView::PopupContains(int x, int y) const {
    if (!m_open) return false;
    const SDL_Rect r = PopupRect();
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

// Gives -1 on the padding and the side margins, but a separator's own index on a separator;
// SetHighlight turns that into no highlight.
int MenuView::ItemAt(int x, int y) const {
    if (!PopupContains(x, y)) return -1;
    for (int i = 0; i < m_open->GetMenuItemCount(); i++) {
        const SDL_Rect r = ItemRect(i);
        if (y >= r.y && y < r.y + r.h && x >= r.x && x < r.x + r.w) return i;
    }
    return -1;
}

// Grayed items are found too, so the caller has to check whether the item is enabled.
int MenuView::ItemOfMnemonic(char letter) const {
    if (!m_open) return -1;
    for (int i = 0; i < m_open->GetMenuItemCount(); i++) {
        const CMenu::Item& item = m_open->GetItem(i);
        if (!item.IsSeparator() && MnemonicOf(item.text) == UpperLetter(letter)) return i;
    }
    return -1;
}

void MenuView::Draw(SDL_Surface* target) const {
    HDC hdc = CreateSurfaceDC(target);
    SetBkMode(hdc, TRANSPARENT);
    const int textDy = (kBarHeight - TextLineHeight()) / 2;
    if (m_bar) {
        Fill(target, {0, 0, target->w, kBarHeight}, kBarColor);
        for (int i = 0; i < BarCount(); i++) {
            const SDL_Rect r = TitleRect(i);
            // A popup opened at a point leaves m_barIndex at -1, so no title is lit for it.
            if (i == m_barIndex) Fill(target, r, kTitleOpenColor);
            DrawLabel(hdc, r.x + kTitlePadding, r.y + textDy, m_bar->GetItem(i).text, kTextColor);
        }
    }
    // The popup comes after the bar so that it covers the bar where the two overlap.
    if (m_open) {
        const SDL_Rect popup = PopupRect();
        Fill(target, popup, kPopupColor);
        Frame(target, popup, kPopupBorder);
        const int itemDy = (kItemHeight - TextLineHeight()) / 2;
        for (int i = 0; i < m_open->GetMenuItemCount(); i++) {
            const CMenu::Item& item = m_open->GetItem(i);
            const SDL_Rect r = ItemRect(i);
            if (item.IsSeparator()) {
                // A line one pixel high at row 4 of the separator's 9, from 24 pixels inside its
                // left edge to 2 short of its right.
                Fill(target, {r.x + kItemTextLeft - 4, r.y + r.h / 2, r.w - kItemTextLeft + 2, 1},
                     kSeparatorColor);
                continue;
            }
            // The highlight is filled before the label is drawn, or it would cover the text.
            if (i == m_highlight) Fill(target, r, item.IsEnabled() ? kHighlightColor : kGrayedHighlightColor);
            DrawLabel(hdc, r.x + kItemTextLeft, r.y + itemDy, item.text,
                      item.IsEnabled() ? kTextColor : kGrayedTextColor);
        }
    }
    DeleteDC(hdc);
}

}  // namespace platform
