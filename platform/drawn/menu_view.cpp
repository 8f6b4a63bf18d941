/*
 * Keeps the state of a menu bar and of one open menu, lays both out, finds the title or item at a
 * point or for a mnemonic, and draws them. OpenBar and OpenPopup set the open menu, its origin and
 * the highlight, and Close clears the menu and highlight. Rectangles are not stored but worked out
 * from the current labels and that origin, so drawing and hit testing share one layout.
 * DrawChanged remembers what it last drew, to skip the work when the bar is unchanged and no menu
 * is or was open.
 */
#include "platform/drawn/menu_view.h"

#include <algorithm>
#include <cctype>

#include "platform/common/gdi_objects.h"

namespace platform {
namespace {

constexpr int kTitlePadding = 7;    // either side of a title in the bar
constexpr int kItemHeight = 22;
constexpr int kSeparatorHeight = 9;
constexpr int kPopupPadding = 3;    // above the first item and below the last
constexpr int kItemTextLeft = 28;   // room for a check mark, as on Windows
constexpr int kItemTextRight = 28;
constexpr int kPopupMinWidth = 96;

constexpr Pixel kBarColor = PixelOf(255, 255, 255);
constexpr Pixel kTitleOpenColor = PixelOf(204, 232, 255);
constexpr Pixel kPopupColor = PixelOf(242, 242, 242);
constexpr Pixel kPopupBorder = PixelOf(204, 204, 204);
constexpr Pixel kHighlightColor = PixelOf(145, 201, 247);
constexpr Pixel kGrayedHighlightColor = PixelOf(230, 230, 230);
constexpr Pixel kSeparatorColor = PixelOf(215, 215, 215);
constexpr COLORREF kTextColor = RGB(0, 0, 0);
constexpr COLORREF kGrayedTextColor = RGB(109, 109, 109);


int LabelWidth(const std::string& label) {
    const MnemonicText m = StripMnemonic(label);
    return MeasureUtf8Text(m.text.c_str(), int(m.text.size()));
}

// A label with its mnemonic underlined, its top-left at (x, y).
void DrawLabel(HDC hdc, int x, int y, const std::string& label, COLORREF color) {
    const MnemonicText m = StripMnemonic(label);
    SetTextColor(hdc, color);
    DrawUtf8Text(hdc, x, y, m.text.c_str(), int(m.text.size()));
    // A negative offset means that the label has no mnemonic to underline.
    if (m.offset < 0) return;
    const int before = MeasureUtf8Text(m.text.c_str(), m.offset);
    const int width = MeasureUtf8Text(m.text.c_str() + m.offset, m.length);
    Box line{x + before, y + TextLineHeight() - 1, std::max(width - 1, 1), 1};
    FillBox(PixelsOf(hdc), line, PixelOf(color));
}

// The cast matters for bytes of UTF-8 text above 127: they may be negative as char, and
// std::toupper does not accept such values.
char UpperLetter(char c) { return char(std::toupper(static_cast<unsigned char>(c))); }

}  // namespace

void MenuView::OpenBar(int index, bool fromKeyboard) {
    // An index outside the bar, or a title without a drop-down, leaves whatever is open as it was.
    if (index < 0 || index >= BarCount() || !m_bar->GetItem(index).popup) return;
    m_open = m_bar->GetItem(index).popup.get();
    m_barIndex = index;
    const Box title = TitleRect(index);
    m_origin = {title.x, kBarHeight};
    m_highlight = -1;
    // With no highlight set, a step of +1 lands on the first item that is not a separator. Opened
    // by mouse, the menu starts without a highlight.
    if (fromKeyboard) MoveHighlight(+1);
}

void MenuView::OpenPopup(CMenu* menu, int x, int y, int windowWidth, int windowHeight,
                         bool fromKeyboard) {
    m_open = menu;
    m_barIndex = -1;
    // PopupRect needs m_open and m_origin. Only its size is wanted here, since the real origin
    // depends on that size.
    m_origin = {0, 0};
    const Box size = PopupRect();
    // The popup is moved left and up until it fits: at x = 250 in a window 300 wide, a popup 120
    // wide goes to 180. One larger than the window starts at 0, so its top-left stays in view.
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

void MenuView::SetHighlight(int item) {
    // A separator, an index out of range or a closed menu clears the highlight, so a result of -1
    // from ItemAt can be passed straight in.
    m_highlight = (m_open && item >= 0 && item < m_open->GetMenuItemCount() &&
                   !m_open->GetItem(item).IsSeparator())
                      ? item
                      : -1;
}

void MenuView::MoveHighlight(int step) {
    if (!m_open) return;
    const int count = m_open->GetMenuItemCount();
    // With no highlight the start is just outside the list, so that a step of +1 reaches item 0
    // and a step of -1 the last item.
    int item = m_highlight < 0 ? (step > 0 ? -1 : count) : m_highlight;
    // At most one round is made, so a menu of nothing but separators ends the loop with the
    // highlight unchanged, and an empty one never reaches the division by `count`.
    for (int tries = 0; tries < count; tries++) {
        // The remainder of a negative number is negative in C++, hence the added count: from item
        // 0 of 5, a step of -1 gives -1, then 4.
        item = ((item + step) % count + count) % count;
        if (!m_open->GetItem(item).IsSeparator()) {
            m_highlight = item;
            return;
        }
    }
}

Box MenuView::TitleRect(int index) const {
    int x = 0;
    // Titles lie side by side without gaps, each as wide as its label plus the padding on both
    // sides.
    for (int i = 0; i < index; i++) x += LabelWidth(m_bar->GetItem(i).text) + 2 * kTitlePadding;
    return {x, 0, LabelWidth(m_bar->GetItem(index).text) + 2 * kTitlePadding, kBarHeight};
}

// A menu must be open, as m_open is used unchecked. Two items and a separator make a height of 6 +
// 22 + 9 + 22 = 59.
Box MenuView::PopupRect() const {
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

Box MenuView::ItemRect(int item) const {
    const Box popup = PopupRect();
    int y = popup.y + kPopupPadding;
    for (int i = 0; i < item; i++) {
        y += m_open->GetItem(i).IsSeparator() ? kSeparatorHeight : kItemHeight;
    }
    const int h = m_open->GetItem(item).IsSeparator() ? kSeparatorHeight : kItemHeight;
    // Two pixels are left free at either side, so that the highlight does not cover the popup's
    // border.
    return {popup.x + 2, y, popup.w - 4, h};
}

int MenuView::BarIndexAt(int x, int y) const {
    if (!m_bar || y < 0 || y >= kBarHeight) return -1;
    for (int i = 0; i < BarCount(); i++) {
        const Box r = TitleRect(i);
        if (x >= r.x && x < r.x + r.w) return i;
    }
    return -1;
}

int MenuView::BarIndexOfMnemonic(char letter) const {
    for (int i = 0; i < BarCount(); i++) {
        // The letter is compared in upper case, and the first title wins when several share a
        // mnemonic.
        if (MnemonicOf(m_bar->GetItem(i).text) == UpperLetter(letter)) return i;
    }
    return -1;
}

bool MenuView::PopupContains(int x, int y) const {
    if (!m_open) return false;
    const Box r = PopupRect();
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

int MenuView::ItemAt(int x, int y) const {
    if (!PopupContains(x, y)) return -1;
    for (int i = 0; i < m_open->GetMenuItemCount(); i++) {
        const Box r = ItemRect(i);
        // A point on the popup's border or padding belongs to no item and gives -1, though
        // PopupContains is true there. A separator's index can be returned.
        if (y >= r.y && y < r.y + r.h && x >= r.x && x < r.x + r.w) return i;
    }
    return -1;
}

int MenuView::ItemOfMnemonic(char letter) const {
    if (!m_open) return -1;
    for (int i = 0; i < m_open->GetMenuItemCount(); i++) {
        const CMenu::Item& item = m_open->GetItem(i);
        // Grayed items are found as well, since only separators are passed over.
        if (!item.IsSeparator() && MnemonicOf(item.text) == UpperLetter(letter)) return i;
    }
    return -1;
}

void MenuView::Draw(const Pixels& target) const {
    HDC hdc = CreatePixelsDC(target);
    SetBkMode(hdc, TRANSPARENT);
    const int textDy = (kBarHeight - TextLineHeight()) / 2;
    if (m_bar) {
        FillBox(target, {0, 0, target.width, kBarHeight}, kBarColor);
        for (int i = 0; i < BarCount(); i++) {
            const Box r = TitleRect(i);
            if (i == m_barIndex) FillBox(target, r, kTitleOpenColor);
            DrawLabel(hdc, r.x + kTitlePadding, r.y + textDy, m_bar->GetItem(i).text, kTextColor);
        }
    }
    // The open menu is drawn after the bar, so it lies on top where the two overlap.
    if (m_open) {
        const Box popup = PopupRect();
        FillBox(target, popup, kPopupColor);
        FrameBox(target, popup, kPopupBorder);
        const int itemDy = (kItemHeight - TextLineHeight()) / 2;
        for (int i = 0; i < m_open->GetMenuItemCount(); i++) {
            const CMenu::Item& item = m_open->GetItem(i);
            const Box r = ItemRect(i);
            if (item.IsSeparator()) {
                // The line starts 4 pixels left of the labels and ends 2 short of the item's right
                // edge: in an item 92 wide it runs from 24 to 90.
                FillBox(target, {r.x + kItemTextLeft - 4, r.y + r.h / 2, r.w - kItemTextLeft + 2, 1},
                     kSeparatorColor);
                continue;
            }
            if (i == m_highlight) FillBox(target, r, item.IsEnabled() ? kHighlightColor : kGrayedHighlightColor);
            DrawLabel(hdc, r.x + kItemTextLeft, r.y + itemDy, item.text,
                      item.IsEnabled() ? kTextColor : kGrayedTextColor);
        }
    }
    DeleteDC(hdc);
}

bool MenuView::BarAsDrawn(const Pixels& target) const {
    // A different buffer, size or pitch means that the bar was never drawn into this picture,
    // whatever its titles are.
    if (target.data != m_drawnTarget.data || target.width != m_drawnTarget.width ||
        target.height != m_drawnTarget.height || target.pitch != m_drawnTarget.pitch) {
        return false;
    }
    // The counts are compared first, so that the loop below stays within m_drawnTitles.
    if (m_barIndex != m_drawnBarIndex || BarCount() != int(m_drawnTitles.size())) return false;
    for (int i = 0; i < BarCount(); i++) {
        if (m_bar->GetItem(i).text != m_drawnTitles[std::size_t(i)]) return false;
    }
    return true;
}

void MenuView::DrawChanged(const Pixels& target) {
    // A drop-down that was open may have covered the bar too.
    if (!m_open && !m_bDrawnOpen && BarAsDrawn(target)) return;
    // An open menu is drawn at each call, and the first call after it closes draws the bar once
    // more.
    Draw(target);
    m_drawnTarget = target;
    m_drawnBarIndex = m_barIndex;
    m_drawnTitles.resize(std::size_t(BarCount()));
    // The texts are copied, so that a title changed later in the menu itself is noticed by
    // BarAsDrawn.
    for (int i = 0; i < BarCount(); i++) m_drawnTitles[std::size_t(i)] = m_bar->GetItem(i).text;
    m_bDrawnOpen = m_open != nullptr;
}

}  // namespace platform
