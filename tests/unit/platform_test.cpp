/*
 * Checks the project's versions of Windows calls against the behaviour that game code relies on:
 * rectangles, random numbers, latched keys, bitmaps, drawing surfaces, text and number formatting.
 * Drawing tests share a fixture with a 200 x 40 surface filled with dark blue and judge the result
 * by reading pixels back. Key state is shared by the whole program, so the keyboard tests reset it
 * before and after. Handles are put back and deleted in the order the calls demand, which is
 * itself under test.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/crt.h"
#include "platform/gdi.h"
#include "platform/keyboard.h"
#include "platform/rect.h"
#include "platform/resources.h"
#include "../support/pixels.h"

namespace {

TEST(Rect, HelpersWorkOnHalfOpenRectangles) {
    RECT rc;
    // The left and top edges belong to the rectangle, the right and bottom ones do not: x runs
    // from 10 to 29.
    SetRect(&rc, 10, 20, 30, 40);
    EXPECT_TRUE(PtInRect(&rc, {10, 20}));
    EXPECT_TRUE(PtInRect(&rc, {29, 39}));
    EXPECT_FALSE(PtInRect(&rc, {30, 20}));
    EXPECT_FALSE(PtInRect(&rc, {10, 40}));
    // A negative amount shrinks: the sides go from 10 and 30 to 13 and 27, while top and bottom
    // move out to 18 and 42.
    InflateRect(&rc, -3, 2);
    EXPECT_EQ(rc, (RECT{13, 18, 27, 42}));
    OffsetRect(&rc, -13, 2);
    EXPECT_EQ(rc, (RECT{0, 20, 14, 44}));
    RECT copy;
    CopyRect(&copy, &rc);
    EXPECT_EQ(copy, rc);
}

TEST(Crt, RandFollowsTheRunTimeLibrarysGenerator) {
    crt::srand(1);
    // Seed 1 gives 1 * 214013 + 2531011 = 2745024, and dropping the low 16 bits leaves 41.
    // Recorded or predicted games depend on this exact sequence.
    EXPECT_EQ(crt::rand(), 41);
    EXPECT_EQ(crt::rand(), 18467);
    EXPECT_EQ(crt::rand(), 6334);
    crt::srand(0);
    EXPECT_EQ(crt::rand(), 38);
    crt::srand(12345);
    int seen_max = 0;
    for (int i = 0; i < 100000; i++) seen_max = std::max(seen_max, crt::rand());
    // Results have 15 bits; this fails both for a narrower range and for any value above it.
    EXPECT_EQ(seen_max, 32767);
}

TEST(Keyboard, ATapBetweenTwoPollsCountsOnce) {
    platform::ResetKeys();
    EXPECT_EQ(GetLatchedKeyState(VK_RETURN), 0);
    platform::SetKeyDown(VK_RETURN, true);
    platform::SetKeyDown(VK_RETURN, false);
    // The key is already up again, but the press stays latched until the poll ends, so a quick tap
    // is not lost.
    EXPECT_NE(GetLatchedKeyState(VK_RETURN) & 0x8000, 0);
    platform::EndKeyPoll();
    EXPECT_EQ(GetLatchedKeyState(VK_RETURN), 0);
    platform::SetKeyDown(VK_SPACE, true);  // held over several polls
    platform::EndKeyPoll();
    platform::EndKeyPoll();
    EXPECT_NE(GetLatchedKeyState(VK_SPACE) & 0x8000, 0);
    // Codes outside the key table read as up.
    EXPECT_EQ(GetLatchedKeyState(-1), 0);
    EXPECT_EQ(GetLatchedKeyState(4096), 0);
    platform::ResetKeys();
}

TEST(Keyboard, AKeyStaysDownWhileAnySourceHoldsIt) {
    using platform::KeySource;
    platform::ResetKeys();
    platform::SetKeyDown(VK_SPACE, true, KeySource::Keyboard);
    platform::SetKeyDown(VK_SPACE, true, KeySource::Gamepad);
    // Ends the latch of the first press, so the next check rests on the keyboard's hold alone.
    platform::EndKeyPoll();
    platform::SetKeyDown(VK_SPACE, false, KeySource::Gamepad);  // the pad lets go
    EXPECT_NE(GetLatchedKeyState(VK_SPACE) & 0x8000, 0);
    platform::SetKeyDown(VK_SPACE, true, KeySource::Gamepad);  // still held: no new press
    platform::SetKeyDown(VK_SPACE, false, KeySource::Gamepad);
    platform::SetKeyDown(VK_SPACE, false, KeySource::Keyboard);
    // Had the pad's second press been latched as new, the key would still read as down here.
    EXPECT_EQ(GetLatchedKeyState(VK_SPACE), 0);
    platform::ResetKeys();
}

TEST(Resources, OnlyNumberedBitmapsOfTheProgramLoad) {
    HMODULE self = GetModuleHandleA(nullptr);
    HANDLE ground = LoadImageA(self, MAKEINTRESOURCEA(132), IMAGE_BITMAP, 0, 0, 0);
    ASSERT_NE(ground, nullptr);
    BITMAP bm{};
    // The return value is the number of bytes filled in.
    EXPECT_EQ(GetObjectA(ground, sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 600);
    EXPECT_EQ(bm.bmHeight, 79);
    EXPECT_TRUE(DeleteObject(ground));
    EXPECT_EQ(LoadImageA(self, MAKEINTRESOURCEA(4242), IMAGE_BITMAP, 0, 0, 0), nullptr);
    EXPECT_EQ(LoadImageA(self, MAKEINTRESOURCEA(9003), IMAGE_BITMAP, 0, 0, 0), nullptr);
    // A text is a resource name, even when it spells a number that exists.
    EXPECT_EQ(LoadImageA(self, "132", IMAGE_BITMAP, 0, 0, 0), nullptr);
}

class Surface : public testing::Test {
protected:
    void SetUp() override { surface.Fill(RGB(0, 0, 90)); }
    // The box that holds every pixel of the given colour; empty when there is none.
    RECT Extent(COLORREF color) {
        // Starts inside out, so the first match sets all four sides. Without a match, right stays
        // 0 and left 200.
        RECT box{200, 40, 0, 0};
        for (int y = 0; y < 40; y++)
            for (int x = 0; x < 200; x++)
                if (GetPixel(hdc, x, y) == color) {
                    box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                           std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
                }
        return box;
    }
    ScratchSurface surface{200, 40};
    // Members are initialised in the order declared, so the surface has to come before the handles
    // copied from it.
    HDC hdc = surface.hdc;
    HBITMAP bitmap = surface.bitmap;
};

TEST_F(Surface, SelectedBitmapCannotBeDeleted) {
    EXPECT_FALSE(DeleteObject(bitmap));
    HBITMAP other = CreateCompatibleBitmap(hdc, 2, 2);
    EXPECT_EQ(SelectObject(hdc, other), bitmap);
    // Selecting returns the bitmap that was there before. Once the first is back, the other is
    // free to be deleted.
    EXPECT_EQ(SelectObject(hdc, bitmap), other);
    EXPECT_TRUE(DeleteObject(other));
}

TEST(DrawingSurface, DeletingOneTwiceLeavesLaterOnesApartAndTheirBitmapsSafe) {
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 2, 2);
    HDC stale = CreateCompatibleDC(nullptr);
    SelectObject(stale, bitmap);
    EXPECT_TRUE(DeleteDC(stale));
    EXPECT_FALSE(DeleteDC(stale));
    EXPECT_EQ(SelectObject(stale, bitmap), nullptr);  // a stale handle holds nothing

    HDC first = CreateCompatibleDC(nullptr);
    HDC second = CreateCompatibleDC(nullptr);
    // If the second deletion had released the same place twice, both new surfaces could end up
    // sharing it.
    EXPECT_NE(first, second);
    HGDIOBJ stock = SelectObject(second, bitmap);
    EXPECT_FALSE(DeleteObject(bitmap));  // still selected into `second`
    // The surface's first bitmap goes back in, which frees ours for deletion.
    SelectObject(second, stock);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(first));
    EXPECT_TRUE(DeleteDC(second));
}

TEST_F(Surface, EachTransparentCopyHonoursItsOwnKeyColour) {
    // A picture of the program's, 3 x 2 green with magenta at (1, 0).
    HBITMAP picture = static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(9002), IMAGE_BITMAP, 0, 0, 0));
    ASSERT_NE(picture, nullptr);
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(source, picture);
    const COLORREF green = GetPixel(source, 0, 0);
    const COLORREF magenta = GetPixel(source, 1, 0);
    ASSERT_NE(green, magenta);
    const COLORREF blue = RGB(0, 0, 90);
    // The key changes from one copy to the next, the picture staying keyed or, before
    // the last, after a plain copy that lands nowhere.
    const struct {
        // The key alternates, so a mask kept from the copy before would leave out the wrong colour
        // in the second row.
        COLORREF key;
        bool plainCopyFirst;
        COLORREF atGreen;
        COLORREF atMagenta;
    } copies[] = {{magenta, false, green, blue},
                  {green, false, blue, magenta},
                  {magenta, false, green, blue},
                  {green, true, blue, magenta}};
    for (const auto& copy : copies) {
        surface.Fill(blue);
        // x = 500 is outside the 200-pixel surface, so nothing is drawn, yet the picture has been
        // used without a key.
        if (copy.plainCopyFirst) BitBlt(hdc, 500, 0, 3, 2, source, 0, 0, SRCCOPY);
        ASSERT_TRUE(TransparentBlt(hdc, 0, 0, 3, 2, source, 0, 0, 3, 2, copy.key));
        EXPECT_EQ(GetPixel(hdc, 0, 0), copy.atGreen) << "key " << copy.key;
        EXPECT_EQ(GetPixel(hdc, 1, 0), copy.atMagenta) << "key " << copy.key;
    }
    EXPECT_EQ(GetPixel(source, 1, 0), magenta);  // the picture itself is unharmed
    // A selected bitmap cannot be deleted, so the picture is taken out first.
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(picture);
}

TEST_F(Surface, TransparentTextLandsWhereItIsDrawnAndLeavesTheBackground) {
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(255, 255, 255));
    const char* text = "Score 10";
    ASSERT_TRUE(GbkTextOut(hdc, 20, 10, text, lstrlenA(text)));
    const RECT ink = Extent(RGB(255, 255, 255));
    EXPECT_GE(ink.left, 20);
    EXPECT_GE(ink.top, 10);
    // 20 + 72 + 2 = 94 is the furthest right that ink may reach.
    EXPECT_LE(ink.right, 20 + 8 * 9 + 2);  // eight 8-pixel cells, bold may add one
    EXPECT_LE(ink.bottom, 10 + 16);
    EXPECT_GT(ink.right - ink.left, 40);
    // Every other pixel keeps the background: nothing but ink and the old blue.
    int other = 0;
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 200; x++) {
            COLORREF c = GetPixel(hdc, x, y);
            // Adds one for a pixel of neither colour, so smoothed edges would fail too.
            other += c != RGB(255, 255, 255) && c != RGB(0, 0, 90);
        }
    EXPECT_EQ(other, 0);
}

TEST_F(Surface, OpaqueTextFillsItsCellsAndChineseIsDrawn) {
    SetTextColor(hdc, RGB(255, 0, 0));  // default mode: opaque, white background
    // "继续" in code page 936: two 16-pixel glyphs.
    const char text[] = "\xBC\xCC\xD0\xF8";
    ASSERT_TRUE(GbkTextOut(hdc, 100, 4, text, 4));
    const RECT cells = Extent(RGB(255, 255, 255));
    EXPECT_EQ(cells.left, 100);
    EXPECT_EQ(cells.top, 4);
    // Two cells of 16 make 32; the upper limit leaves two pixels for bold.
    EXPECT_GE(cells.right - cells.left, 32);
    EXPECT_LE(cells.right - cells.left, 34);
    // With no red ink the right side would be 0.
    EXPECT_GT(Extent(RGB(255, 0, 0)).right, 100);
    // A broken byte sequence draws a stand-in character, never crashes.
    EXPECT_TRUE(GbkTextOut(hdc, 0, 20, "\xFF\xFF\x81", 3));
}

TEST(Wsprintf, FormatsDecimalNumbers) {
    char buffer[1100];
    // The count leaves out the closing null: "Magic 1" is 7.
    EXPECT_EQ(wsprintfA(buffer, "Magic %d", 1), 7);
    EXPECT_STREQ(buffer, "Magic 1");
    EXPECT_EQ(wsprintfA(buffer, "Score %d", -20), 9);
    EXPECT_STREQ(buffer, "Score -20");
}

}  // namespace
