// The menus as drawn in the window, where the backend has no menus of its own (SDL, the
// browser): where the menu bar's titles and an open drop-down's items lie, how they look,
// and which drop-down is open with which item highlighted.
#pragma once

#include <string>
#include <vector>

#include "platform/common/pixels.h"
#include "platform/menu.h"

namespace platform {

class MenuView {
public:
    static constexpr int kBarHeight = 20;

    void SetBar(CMenu* bar) { m_bar = bar; }
    CMenu* Bar() const { return m_bar; }
    int BarHeight() const { return m_bar ? kBarHeight : 0; }
    int BarCount() const { return m_bar ? m_bar->GetMenuItemCount() : 0; }

    bool IsOpen() const { return m_open != nullptr; }
    CMenu* OpenMenu() const { return m_open; }
    // Which title of the bar the open drop-down hangs from; -1 for a pop-up menu.
    int OpenBarIndex() const { return m_barIndex; }
    int Highlight() const { return m_highlight; }

    // Drops down drop-down `index` of the bar. Opened from the keyboard, its first
    // item is highlighted.
    void OpenBar(int index, bool fromKeyboard);
    // Opens `menu` as a pop-up with its top-left at (x, y), kept inside the window.
    void OpenPopup(CMenu* menu, int x, int y, int windowWidth, int windowHeight, bool fromKeyboard);
    void Close();
    void SetHighlight(int item);
    // The next item up (step -1) or down (+1) that is not a separator, going round.
    void MoveHighlight(int step);

    int BarIndexAt(int x, int y) const;
    int BarIndexOfMnemonic(char letter) const;
    bool PopupContains(int x, int y) const;
    // The item under (x, y) in the open drop-down (separators too), or -1.
    int ItemAt(int x, int y) const;
    int ItemOfMnemonic(char letter) const;

    // The menu bar across the top of `target`, and the open drop-down over everything.
    void Draw(const Pixels& target) const;
    // The same into a window's picture each time it is shown, where the bar's pixels stay
    // as they were drawn: the bar only when it would look otherwise than the last time,
    // or `target` is not the picture drawn then; an open drop-down every time, as what
    // lies under it may be new.
    void DrawChanged(const Pixels& target);
    // Where the open drop-down lies (nothing when none is open).
    Box OpenBox() const { return m_open ? PopupRect() : Box{}; }

private:
    // Whether the bar, drawn into `target`, would look as it did the last time.
    bool BarAsDrawn(const Pixels& target) const;

    Box TitleRect(int index) const;
    Box PopupRect() const;
    Box ItemRect(int item) const;

    CMenu* m_bar = nullptr;
    CMenu* m_open = nullptr;
    int m_barIndex = -1;
    int m_highlight = -1;
    Point m_origin{0, 0};  // top-left of the open drop-down
    // What DrawChanged drew last: into which picture, with which titles, which open.
    Pixels m_drawnTarget;
    std::vector<std::string> m_drawnTitles;
    int m_drawnBarIndex = -1;
    bool m_bDrawnOpen = false;
};

}  // namespace platform
