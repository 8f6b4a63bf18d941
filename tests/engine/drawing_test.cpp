// Pictures and backgrounds, drawn onto a small surface in memory.
#include <gtest/gtest.h>

#include "engine/MyStarryBackground.h"
#include "platform/crt.h"
#include "../support/pixels.h"

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kGrey = RGB(9, 9, 9);

class Canvas : public testing::Test {
protected:
    void SetUp() override { Fill(kGrey); }
    void Fill(COLORREF color) { surface.Fill(color); }
    int Count(COLORREF color) {
        int n = 0;
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 8; x++) n += GetPixel(hdc, x, y) == color;
        return n;
    }

    ScratchSurface surface{8, 8};
    HDC hdc = surface.hdc;
};

TEST_F(Canvas, LoadingGivesTheResourceSizeOrAnEmptyPicture) {
    MyBitmap frames(9001);
    EXPECT_EQ(frames.GetWidth(), 4);
    EXPECT_EQ(frames.GetHeight(), 6);
    EXPECT_FALSE(frames.LoadFromResource(4242));  // no such resource
    EXPECT_EQ(frames.GetWidth(), 0);
    EXPECT_EQ(frames.GetHeight(), 0);
    MyBitmap broken(9003);  // not a bitmap
    EXPECT_EQ(broken.GetWidth(), 0);
    broken.Draw(hdc, 0, 0, false, kMagenta);
    EXPECT_EQ(Count(kGrey), 64);
}

TEST_F(Canvas, OpaqueCopiesTheKeyTransparentLeavesItOut) {
    MyBitmap green(9002);  // 3 x 2, magenta at (1, 0)
    green.Draw(hdc, 0, 0, false, kMagenta);
    EXPECT_EQ(GetPixel(hdc, 1, 0), kMagenta);
    green.Draw(hdc, 4, 4, true, kMagenta);
    EXPECT_EQ(GetPixel(hdc, 5, 4), kGrey);
    EXPECT_EQ(GetPixel(hdc, 4, 4), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(hdc, 6, 5), RGB(0, 255, 0));
    EXPECT_EQ(Count(RGB(0, 255, 0)), 5 + 5);
}

TEST_F(Canvas, DrawPartPicksOneFrameBand) {
    MyBitmap frames(9001);
    frames.DrawPart(hdc, 0, 0, 0, 3, 4, 3, true, kMagenta);  // frame 1: blue
    EXPECT_EQ(Count(RGB(0, 0, 255)), 11);
    EXPECT_EQ(GetPixel(hdc, 3, 2), kGrey);  // its magenta corner
    EXPECT_EQ(Count(RGB(255, 0, 0)), 0);
}

struct ClipCase {
    int x, y, partY;
    int expectedBlue;
};

class Clipping : public Canvas, public testing::WithParamInterface<ClipCase> {};

TEST_P(Clipping, DrawsOnlyWhatLiesOnTheSurface) {
    MyBitmap frames(9001);
    const ClipCase& c = GetParam();
    frames.DrawPart(hdc, c.x, c.y, 0, c.partY, 4, 3, false, kMagenta);
    EXPECT_EQ(Count(RGB(0, 0, 255)), c.expectedBlue);
    EXPECT_EQ(Count(kGrey) + Count(RGB(0, 0, 255)) + Count(kMagenta), 64);
}

INSTANTIATE_TEST_SUITE_P(Canvas, Clipping,
                         testing::Values(ClipCase{-2, 0, 3, 5},    // left edge: 2 columns, one key pixel
                                         ClipCase{6, 0, 3, 6},     // right edge
                                         ClipCase{0, -2, 3, 3},    // top edge: its last row, one key pixel
                                         ClipCase{0, 7, 3, 4},     // bottom edge
                                         ClipCase{-4, 0, 3, 0},    // wholly outside left
                                         ClipCase{8, 8, 3, 0},     // wholly outside bottom-right
                                         ClipCase{0, 0, 6, 0},     // band below the picture
                                         ClipCase{0, 0, 5, 3}));   // band partly below it

TEST_F(Canvas, PlainBackgroundFillsExactlyItsRectangle) {
    MyBackground plain(5, 3, RGB(1, 2, 3));
    plain.Update();
    plain.Draw(hdc);
    EXPECT_EQ(Count(RGB(1, 2, 3)), 15);
    EXPECT_EQ(GetPixel(hdc, 5, 0), kGrey);

    MyBitmap green(9002);
    MyBackground pictured(8, 8, RGB(1, 2, 3));
    pictured.SetBitmap(&green);
    Fill(kGrey);
    pictured.Draw(hdc);  // only the picture, opaque
    EXPECT_EQ(GetPixel(hdc, 1, 0), kMagenta);
    EXPECT_EQ(Count(kGrey), 64 - 6);
}

TEST(StarryBackground, DrawsItsStarsInTheGeneratorsOrder) {
    crt::srand(1234);
    MyStarryBackground sky(600, 450, 100, 50);

    crt::srand(1234);
    for (int i = 0; i < 100; i++) {
        const int x = crt::rand() % 600;
        const int y = crt::rand() % 450;
        ASSERT_EQ(sky.GetStar(i), (POINT{x, y})) << "star " << i;
        ASSERT_EQ(sky.GetStarColor(i), RGB(128, 128, 128));
    }

    // One draw per star, and a second one only for a star that twinkles.
    const unsigned resume = 99;
    crt::srand(resume);
    sky.Update();
    const int next = crt::rand();
    crt::srand(resume);
    for (int i = 0; i < 100; i++) {
        if (crt::rand() % 50 == 0) {
            const BYTE g = BYTE(crt::rand() % 256);
            EXPECT_EQ(sky.GetStarColor(i), RGB(g, g, g)) << "star " << i;
        } else {
            EXPECT_EQ(sky.GetStarColor(i), RGB(128, 128, 128)) << "star " << i;
        }
    }
    EXPECT_EQ(crt::rand(), next);  // no draw more, none less
}

TEST(StarryBackground, PaintsBlackWithOnePixelPerStarLaterOnTop) {
    crt::srand(7);
    MyStarryBackground sky(600, 450, 100, 50);
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP field = CreateCompatibleBitmap(hdc, 600, 450);
    HGDIOBJ old = SelectObject(hdc, field);
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    RECT all{0, 0, 600, 450};
    FillRect(hdc, &all, white);
    DeleteObject(white);
    sky.Draw(hdc);
    int grey = 0;
    for (int y = 0; y < 450; y++)
        for (int x = 0; x < 600; x++) {
            COLORREF c = GetPixel(hdc, x, y);
            ASSERT_TRUE(c == RGB(0, 0, 0) || c == RGB(128, 128, 128)) << x << "," << y;
            grey += c == RGB(128, 128, 128);
        }
    EXPECT_GT(grey, 90);
    EXPECT_LE(grey, 100);
    SelectObject(hdc, old);
    DeleteObject(field);
    DeleteDC(hdc);
}

}  // namespace

namespace {

// Room for 100 stars, and a twinkle with a chance of 1 in the delay: a debug build stops
// at anything else; otherwise the count is held to 100 and a delay of 0 counts as 1.
TEST(Preconditions, StarCountAndTwinkleDelayAreHeldToTheirLimits) {
    EXPECT_DEBUG_DEATH(MyStarryBackground(600, 450, 101, 50), "room for 100 stars");
    EXPECT_DEBUG_DEATH(MyStarryBackground(600, 450, 10, 0), "chance of 1 in the delay");
#ifdef NDEBUG
    EXPECT_EQ(MyStarryBackground(600, 450, 101, 50).GetNumStars(), 100);
    crt::srand(5);
    MyStarryBackground sky(600, 450, 10, 0);
    sky.Update();  // every star takes a new grey: two draws each
    crt::srand(5);
    MyStarryBackground same(600, 450, 10, 1);
    same.Update();
    for (int i = 0; i < 10; i++) EXPECT_EQ(sky.GetStarColor(i), same.GetStarColor(i));
#endif
}

}  // namespace
