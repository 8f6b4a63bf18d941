// The menus and the banner drawn over a window's frames, on the headless backend: the
// bar drawn again only when it would look otherwise, and what a menu or the banner
// covered back in the picture when they go while no new frame comes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../support/first_tick_dialog.h"
#include "platform/common/gdi_objects.h"
#include "platform/dialog.h"
#include "platform/drawn/dialog_window.h"
#include "platform/drawn/menu_view.h"
#include "platform/templates.h"

namespace {

// These tests check which pixels menus and the banner draw and which they give back. The MenuView
// tests paint the picture over with a marker colour between two calls of DrawChanged, so a marker
// still standing in the bar shows that the second call left the bar alone. The DialogWindow test
// works inside a modal dialog: it copies the canvas, opens and closes each menu or banner in turn,
// and compares the whole canvas with the copy. PixelsIn makes such copies row by row, so pictures
// are compared by value.
std::vector<platform::Pixel> PixelsIn(const platform::Pixels& picture) {
    std::vector<platform::Pixel> all;
    for (int y = 0; y < picture.height; y++)
        all.insert(all.end(), picture.Row(y), picture.Row(y) + picture.width);
    return all;
}

constexpr platform::Pixel kMarker = platform::PixelOf(1, 2, 3);

// One pixel stands for the whole bar, the second of the second row. It reads as the marker only
// while nothing has been drawn over it since the last fill.
bool BarIsMarked(const platform::Pixels& picture) {
    return picture.Row(1)[1] == kMarker;
}

TEST(MenuViewDrawChanged, DrawsTheBarOnlyWhenItsLookOrThePictureChanged) {
    struct Case {
        const char* what;
        std::function<void(platform::MenuView&, CMenu&, platform::OwnedPixels&)> change;
        bool drawn;
    } const cases[] = {
        {"nothing", [](auto&, auto&, auto&) {}, false},
        {"an item greyed",
         [](auto&, CMenu& bar, auto&) { bar.GetItem(0).popup->GetItem(0).flags |= MF_GRAYED; },
         false},
        {"a drop-down opened",
         [](platform::MenuView& view, auto&, auto&) { view.OpenBar(1, false); }, true},
        {"a title relabelled", [](auto&, CMenu& bar, auto&) { bar.GetItem(1).text = "&Other"; },
         true},
        {"a new picture",
         [](auto&, auto&, platform::OwnedPixels& picture) { picture.Resize(180, 80); }, true},
    };
    for (const Case& c : cases) {
        CMenu bar;
        bar.AppendPopup("&Game")->AppendMenu(MF_STRING, 1, "&Start");
        bar.AppendPopup("&Help")->AppendMenu(MF_STRING, 2, "&About");
        platform::MenuView view;
        view.SetBar(&bar);
        platform::OwnedPixels picture(160, 80);
        // This call gives the view a drawn bar to compare with. Without it the second call would
        // be a first drawing, and the cases that expect no drawing could not hold.
        view.DrawChanged(picture.View());
        c.change(view, bar, picture);
        // Marked after the change, so the marker fills the picture at its new size, 180 by 80 in
        // the last case.
        platform::FillBox(picture.View(), {0, 0, picture.Width(), picture.Height()}, kMarker);
        view.DrawChanged(picture.View());
        EXPECT_EQ(!BarIsMarked(picture.View()), c.drawn) << c.what;
        if (!c.drawn) continue;
        // Drawn, it is the bar the whole drawing gives.
        platform::OwnedPixels whole(picture.Width(), picture.Height());
        // The same marker lies under both drawings, so pixels neither one touches compare equal
        // and a difference can come only from the menu's drawing.
        platform::FillBox(whole.View(), {0, 0, whole.Width(), whole.Height()}, kMarker);
        view.Draw(whole.View());
        EXPECT_EQ(PixelsIn(picture.View()), PixelsIn(whole.View())) << c.what;
    }
}

TEST(MenuViewDrawChanged, DrawsAnOpenDropDownEachTimeAndTheBarOnceMoreAfterItCloses) {
    CMenu bar;
    bar.AppendPopup("&Game")->AppendMenu(MF_STRING, 1, "&Start");
    platform::MenuView view;
    view.SetBar(&bar);
    platform::OwnedPixels picture(160, 80);
    view.OpenBar(0, true);
    view.DrawChanged(picture.View());
    // Asked for while the drop-down is open; the check below reads a pixel one step inside its
    // corner.
    const platform::Box box = view.OpenBox();
    const platform::Pixels& p = picture.View();
    platform::FillBox(p, {0, 0, 160, 80}, kMarker);
    view.DrawChanged(picture.View());
    EXPECT_NE(p.Row(box.y + 1)[box.x + 1], kMarker) << "the drop-down, over a new frame";
    view.Close();
    // Marked after Close, so a bar found in the picture can only come from the DrawChanged that
    // follows.
    platform::FillBox(p, {0, 0, 160, 80}, kMarker);
    view.DrawChanged(picture.View());
    EXPECT_FALSE(BarIsMarked(p)) << "the bar, which the drop-down may have covered";
    // The bar has been put right by now, so the marker must outlast this second call.
    platform::FillBox(p, {0, 0, 160, 80}, kMarker);
    view.DrawChanged(picture.View());
    EXPECT_TRUE(BarIsMarked(p)) << "and then no more";
}

constexpr UINT kStillTemplate = 9110;
// The dialog template below names its menu by this id, which ties the two together.
constexpr UINT kStillMenu = 9111;
const MenuItemTemplate kStillItems[] = {{"&First", 9210}, {"&Second", 9211}};
const MenuPopupTemplate kStillPopups[] = {{"&Menu", kStillItems}};
const MenuTemplate kStillMenuTemplate{kStillMenu, kStillPopups};
const DialogTemplate kStill{
    kStillTemplate, WS_POPUP | WS_CAPTION, 0, 0, 0, 120, 80, kStillMenu, "still", {}};
// Registered before main runs. The && leaves the dialog out when its menu is refused, and the test
// asserts the result before using either.
const bool kStillRegistered =
    platform::RegisterMenuTemplate(kStillMenuTemplate) && platform::RegisterDialogTemplate(kStill);

// A frame of the field: every pixel its own, so that one put back in the wrong place shows.
void DrawFrame(PlatformWindow* window, int seed) {
    HDC hdc = GetDC(window);
    const platform::Pixels p = platform::PixelsOf(hdc);
    for (int y = 0; y < p.height; y++) {
        // The seed shifts only the first colour component: at x 1, y 0 it is 7 with seed 0 and 106
        // with seed 99. Two frames with these seeds therefore differ at every pixel.
        for (int x = 0; x < p.width; x++)
            p.Row(y)[x] = platform::PixelOf((x * 7 + seed) & 255, (y * 5) & 255, (x ^ y) & 255);
    }
    ReleaseDC(window, hdc);
}

class CStillApp : public CWinApp {};

TEST(DrawnWindow, WhatAMenuOrTheBannerCoveredComesBackWhenTheyGoOverAFrameThatStandsStill) {
    ASSERT_TRUE(kStillRegistered);
    CStillApp app;
    ASSERT_TRUE(AfxInitDisplay());
    using Window = platform::DialogWindow;
    using Button = platform::MouseButton;
    // The cases run one after another on the same window, so a close that leaves something behind
    // also spoils the start of the next case.
    struct Case {
        const char* what;
        std::function<void(Window&)> open;
        std::function<void(Window&)> close;
    } const cases[] = {
        {"a drop-down",
         [](Window& w) {
             w.OnMouseButton({10, 5}, Button::Left, true);
             w.OnMouseMotion({20, 30});  // an item highlighted
         },
         [](Window& w) {
             // A press near the canvas's bottom right corner falls outside the drop-down and
             // closes it.
             w.OnMouseButton({w.Canvas().width - 2, w.Canvas().height - 2}, Button::Left, true);
         }},
        {"the system menu over the bar",
         [](Window& w) {
             w.OnMouseButton({30, 4}, Button::Right, true);
         },
         [](Window& w) {
             w.OnMouseButton({w.Canvas().width - 2, w.Canvas().height - 2}, Button::Left, true);
         }},
        {"the banner", [](Window& w) { w.SetBanner("WORD", "a line below"); },
         [](Window& w) { w.SetBanner(nullptr, nullptr); }},
        {"the banner under a drop-down",
         [](Window& w) {
             // The banner goes up first so that the menu opens over it. Closing takes the menu off
             // first, and the canvas is compared only when both are gone.
             w.SetBanner("WORD", "a line below");
             w.OnMouseButton({10, 5}, Button::Left, true);
         },
         [](Window& w) {
             w.OnMouseButton({w.Canvas().width - 2, w.Canvas().height - 2}, Button::Left, true);
             w.SetBanner(nullptr, nullptr);
         }},
    };
    CFirstTickDlg dialog(kStillTemplate, [&cases](PlatformWindow& shown) {
        // The cast relies on the backend showing this dialog as a DialogWindow.
        auto& window = static_cast<Window&>(shown);
        DrawFrame(&window, 0);
        // Copied with nothing open. The loop draws no frame of its own, so whatever comes back
        // under a menu must come from what the window has kept.
        const std::vector<platform::Pixel> still = PixelsIn(window.Canvas());
        for (const Case& c : cases) {
            c.open(window);
            EXPECT_NE(PixelsIn(window.Canvas()), still) << c.what << " shows";
            c.close(window);
            EXPECT_EQ(PixelsIn(window.Canvas()), still) << c.what << " gone";
        }
        // A frame drawn under an open drop-down is the one left when it closes.
        window.OnMouseButton({10, 5}, Button::Left, true);
        DrawFrame(&window, 99);
        cases[0].close(window);
        const std::vector<platform::Pixel> closed = PixelsIn(window.Canvas());
        // The same seed drawn with nothing open gives the picture to expect, so leftovers of the
        // drop-down or of the old frame would show as a difference.
        DrawFrame(&window, 99);
        EXPECT_EQ(closed, PixelsIn(window.Canvas())) << "the new frame";
        // The first width * 20 pixels are the top 20 rows. They must equal the copy made under
        // seed 0 although the frame is now seed 99, so a frame must not reach into the bar.
        EXPECT_EQ(
            std::vector<platform::Pixel>(closed.begin(),
                                         closed.begin() + window.Canvas().width * 20),
            std::vector<platform::Pixel>(still.begin(), still.begin() + window.Canvas().width * 20))
            << "the bar";
    });
    EXPECT_EQ(dialog.DoModal(), 1);
}

}  // namespace
