// The menus drawn over a window's frames: the bar drawn again only when it would look
// otherwise.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/common/gdi_objects.h"
#include "platform/drawn/menu_view.h"

namespace {

std::vector<platform::Pixel> PixelsIn(const platform::Pixels& picture) {
    std::vector<platform::Pixel> all;
    for (int y = 0; y < picture.height; y++) all.insert(all.end(), picture.Row(y), picture.Row(y) + picture.width);
    return all;
}

constexpr platform::Pixel kMarker = platform::PixelOf(1, 2, 3);

bool BarIsMarked(const platform::Pixels& picture) { return picture.Row(1)[1] == kMarker; }

TEST(MenuViewDrawChanged, DrawsTheBarOnlyWhenItsLookOrThePictureChanged) {
    struct Case {
        const char* what;
        std::function<void(platform::MenuView&, CMenu&, platform::OwnedPixels&)> change;
        bool drawn;
    } const cases[] = {
        {"nothing", [](auto&, auto&, auto&) {}, false},
        {"an item greyed", [](auto&, CMenu& bar, auto&) { bar.GetItem(0).popup->GetItem(0).flags |= MF_GRAYED; },
         false},
        {"a drop-down opened", [](platform::MenuView& view, auto&, auto&) { view.OpenBar(1, false); }, true},
        {"a title relabelled", [](auto&, CMenu& bar, auto&) { bar.GetItem(1).text = "&Other"; }, true},
        {"a new picture", [](auto&, auto&, platform::OwnedPixels& picture) { picture.Resize(180, 80); }, true},
    };
    for (const Case& c : cases) {
        CMenu bar;
        bar.AppendPopup("&Game")->AppendMenu(MF_STRING, 1, "&Start");
        bar.AppendPopup("&Help")->AppendMenu(MF_STRING, 2, "&About");
        platform::MenuView view;
        view.SetBar(&bar);
        platform::OwnedPixels picture(160, 80);
        view.DrawChanged(picture.View());
        c.change(view, bar, picture);
        platform::FillBox(picture.View(), {0, 0, picture.Width(), picture.Height()}, kMarker);
        view.DrawChanged(picture.View());
        EXPECT_EQ(!BarIsMarked(picture.View()), c.drawn) << c.what;
        if (!c.drawn) continue;
        // Drawn, it is the bar the whole drawing gives.
        platform::OwnedPixels whole(picture.Width(), picture.Height());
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
    const platform::Box box = view.OpenBox();
    const platform::Pixels& p = picture.View();
    platform::FillBox(p, {0, 0, 160, 80}, kMarker);
    view.DrawChanged(picture.View());
    EXPECT_NE(p.Row(box.y + 1)[box.x + 1], kMarker) << "the drop-down, over a new frame";
    view.Close();
    platform::FillBox(p, {0, 0, 160, 80}, kMarker);
    view.DrawChanged(picture.View());
    EXPECT_FALSE(BarIsMarked(p)) << "the bar, which the drop-down may have covered";
    platform::FillBox(p, {0, 0, 160, 80}, kMarker);
    view.DrawChanged(picture.View());
    EXPECT_TRUE(BarIsMarked(p)) << "and then no more";
}

}  // namespace
