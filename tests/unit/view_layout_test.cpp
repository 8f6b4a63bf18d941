// Where the picture goes in a window of any size, and which of its pixels a point of
// the window falls on, HiDPI screens included.
#include <gtest/gtest.h>

#include "platform/common/view_layout.h"

namespace {

using platform::PixelRect;
using platform::PixelSize;

constexpr PixelSize kPicture{600, 470};

TEST(ViewLayout, ThePictureTakesTheLargestWholeFactorCentredOrFitsKeepingItsShape) {
    struct Case {
        PixelSize area;
        bool fit;
        int cap;
        PixelRect want;
    };
    const Case cases[] = {
        {{600, 470}, false, 0, {0, 0, 600, 470}},
        {{1200, 940}, false, 0, {0, 0, 1200, 940}},
        {{1199, 940}, false, 0, {299, 235, 600, 470}},  // one pixel short of 2x
        {{1921, 1081}, false, 0, {360, 70, 1200, 940}},
        {{3840, 2160}, false, 0, {720, 140, 2400, 1880}},
        {{3840, 2160}, false, 2, {1320, 610, 1200, 940}},  // capped at 2x
        {{1801, 1411}, false, 3, {0, 0, 1800, 1410}},
        {{300, 200}, false, 0, {0, 0, 600, 470}},    // smaller than 1x: top-left kept
        {{700, 300}, false, 0, {50, 0, 600, 470}},
        {{1200, 1200}, true, 0, {0, 130, 1200, 940}},  // fit: the width limits
        {{1000, 470}, true, 0, {200, 0, 600, 470}},     // the height limits
        {{901, 705}, true, 0, {0, 0, 900, 705}},        // 1.5x, rounded
        {{300, 235}, true, 0, {0, 0, 300, 235}},        // fit also shrinks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.area.w << "x" << c.area.h << (c.fit ? " fit" : "") << " cap "
                                          << c.cap);
        EXPECT_EQ(platform::PlacePicture(kPicture, c.area, c.fit, c.cap), c.want);
    }
    EXPECT_EQ(platform::LargestWholeFactor(kPicture, {0, 0}), 1);
    EXPECT_EQ(platform::LargestWholeFactor(kPicture, {1920, 1080}), 2);
}

TEST(ViewLayout, WindowPointsMapToThePicturesPixels) {
    struct Case {
        PixelRect placement;
        PixelSize window, area;
        int x, y;
        int wantX, wantY;
    };
    const Case cases[] = {
        {{0, 0, 600, 470}, {600, 470}, {600, 470}, 35, 10, 35, 10},
        {{0, 0, 1200, 940}, {1200, 940}, {1200, 940}, 71, 21, 35, 10},   // 2x: a pixel is 2 x 2
        {{0, 0, 1200, 940}, {1200, 940}, {1200, 940}, 1199, 939, 599, 469},
        {{299, 235, 600, 470}, {1199, 940}, {1199, 940}, 299, 235, 0, 0},  // centred
        {{299, 235, 600, 470}, {1199, 940}, {1199, 940}, 298, 234, -1, -1},  // beside it
        {{299, 235, 600, 470}, {1199, 940}, {1199, 940}, 899, 705, 600, 470},
        {{0, 0, 1800, 1410}, {900, 705}, {1800, 1410}, 450, 352, 300, 235},  // HiDPI: 2 pixels a point
        {{0, 0, 900, 705}, {901, 705}, {901, 705}, 899, 704, 599, 469},    // fitted at 1.5x
        {{0, 0, 900, 705}, {901, 705}, {901, 705}, 1, 1, 0, 0},
        {{0, 0, 900, 705}, {901, 705}, {901, 705}, 2, 2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "point " << c.x << "," << c.y);
        int x = 0, y = 0;
        platform::WindowPointToPicture(c.placement, kPicture, c.window, c.area, c.x, c.y, &x, &y);
        EXPECT_EQ(x, c.wantX);
        EXPECT_EQ(y, c.wantY);
    }
}

// A window moved to a monitor of another DPI keeps its size to the eye, in whole factors.
TEST(ViewLayout, TheFactorFollowsAChangeOfDpiWithinWhatTheMonitorHolds) {
    struct Case {
        int factor, oldDpi, newDpi, largest, want;
    };
    const Case cases[] = {
        {2, 96, 96, 3, 2},    // no change
        {2, 96, 192, 8, 4},   // twice as dense: twice the factor
        {1, 96, 144, 4, 2},   // 1.5 rounds up
        {3, 144, 96, 4, 2},   // back again
        {2, 192, 96, 4, 1},
        {1, 192, 96, 4, 1},   // never below 1x
        {2, 96, 192, 3, 3},   // no larger than the new monitor holds
        {2, 96, 120, 4, 3},   // 2.5 rounds up
        {4, 96, 120, 8, 5},
        {3, 0, 96, 2, 2},     // an unknown DPI changes nothing but the room
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.factor << "x " << c.oldDpi << " -> " << c.newDpi);
        EXPECT_EQ(platform::FactorAfterDpiChange(c.factor, c.oldDpi, c.newDpi, c.largest), c.want);
    }
}

TEST(ViewLayout, ScaleKeysStepToTheNextWholeFactorFromAFittedPicture) {
    struct Case {
        int whole;
        bool between;
        int step, largest, want;
    };
    const Case cases[] = {
        {2, false, -1, 3, 1}, {2, false, +1, 3, 3},  // whole factors: one step
        {2, true, -1, 3, 2},                         // fitted at 2.4x: down to 2x, not 1x
        {2, true, +1, 3, 3},                         // and up to 3x
        {1, false, -1, 3, 1}, {3, false, +1, 3, 3},  // never below 1x, nor above the largest
        {1, true, -1, 1, 1},  {1, true, +1, 1, 1},   // a small screen: 1x
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.whole << (c.between ? "x and more, " : "x, ") << c.step);
        EXPECT_EQ(platform::SteppedFactor(c.whole, c.between, c.step, c.largest), c.want);
    }
}

}  // namespace
