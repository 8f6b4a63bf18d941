// The game-over screen as drawn; the title and playing screens are checked on frames
// saved by the simulator (tests/replay).
#include "../support/pixels.h"
#include "../support/rand_mirror.h"
#include "game_fixture.h"
#include "lang/en.h"
#include "platform/crt.h"

#include <string>
#include <utility>

namespace {

// "请按 空格键 继续游戏..." in code page 936.
constexpr const char kPrompt[] =
    "\xC7\xEB\xB0\xB4 \xBF\xD5\xB8\xF1\xBC\xFC \xBC\xCC\xD0\xF8\xD3\xCE\xCF\xB7...";

class Render : public GameTest {
protected:
    PixelSet Stars() const {
        PixelSet stars;
        for (int i = 0; i < g_pBackground->GetNumStars(); i++) {
            stars.insert({g_pBackground->GetStar(i).x, g_pBackground->GetStar(i).y});
        }
        return stars;
    }
};

TEST_F(Render, TheLastLifeShowsTheGameOverScreenInTheSameFrame) {
    MySprite* car = StartGame();
    g_numLives = 1;
    MySprite* missile = Add(g_pTMissileBitmap, 310, 389, 1, kAlienField);
    missile->SetVelocity(0, 7);
    g_difficulty = 32768;  // no alien comes to spoil the picture
    AdvanceFrame();
    ASSERT_EQ(g_gameState, GameState::GameOver);
    EXPECT_TRUE(car->IsDying());

    const Pixels frame = ReadBitmap(window.GetClientBitmap());
    EXPECT_EQ(PictureMismatches(frame, ReadPicture(133), 170, 130), 0);
    EXPECT_EQ(PictureMismatches(frame, ReadPicture(132), 0, 371, [&] {
                  PixelSet sprites;  // the car and the two explosions near it
                  for (int y = 371; y < 450; y++)
                      for (int x = 260; x < 360; x++) sprites.insert({x, y});
                  return sprites;
              }()),
              0);
    // No HUD: nothing but stars and black where its texts and icons would be.
    const PixelSet stars = Stars();
    int lit = 0;
    for (int y = 0; y < 70; y++) {
        for (int x = 500; x < 600; x++) lit += !stars.count({x, y}) && frame.At(x, y) != RGB(0, 0, 0);
    }
    EXPECT_EQ(lit, 0);
}

// In the game's own Chinese, and in the English the program sets for English players: the
// same place, the same three draws for the colour.
TEST_F(Render, TheGameOverPromptTakesANewColourOnEveryFrame) {
    g_gameState = GameState::GameOver;
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(hdc, 600, 450);
    SelectObject(hdc, bitmap);
    for (const char* prompt : {static_cast<const char*>(nullptr), EN_GAME_OVER_PROMPT}) {
        SCOPED_TRACE(prompt ? prompt : "the game's own");
        SetGameOverPrompt(prompt);
        const Pixels text = RenderText(prompt ? prompt : kPrompt, 230, 320);
        const auto inked = [&] {
            for (int y = 310; y < 345; y++)
                for (int x = 220; x < 600; x++)
                    if (text.At(x, y) == RGB(255, 255, 255)) return std::pair{x, y};
            return std::pair{-1, -1};
        }();
        ASSERT_GE(inked.first, 0) << "the prompt drew nothing";
        COLORREF previous = CLR_INVALID;
        for (unsigned seed : {5u, 6u}) {
            crt::srand(seed);
            RenderFrame(hdc);
            // Blue is drawn first, then green, then red.
            RandMirror m(seed);
            const int blue = m.Next() % 256;
            const int green = m.Next() % 256;
            const int red = m.Next() % 256;
            const COLORREF color = RGB(BYTE(red), BYTE(green), BYTE(blue));
            const Pixels frame = ReadBitmap(bitmap);
            EXPECT_EQ(TextMismatches(frame, text, color, RECT{220, 310, 600, 345}), 0);
            // The colour the game drew, not the one worked out here, changes frame to frame.
            const COLORREF drawn = frame.At(inked.first, inked.second);
            EXPECT_NE(drawn, previous);
            previous = drawn;
            EXPECT_EQ(PictureMismatches(frame, ReadPicture(133), 170, 130), 0);
        }
    }
    SetGameOverPrompt(nullptr);
    DeleteDC(hdc);
    DeleteObject(bitmap);
}

// The first and last columns from x `from` on with white ink in rows 10 to 29, `ignore`
// left out: {-1, -1} when there is none.
std::pair<int, int> InkedColumns(const Pixels& pixels, int from, const PixelSet& ignore = {}) {
    std::pair<int, int> columns{-1, -1};
    for (int x = from; x < pixels.width; x++)
        for (int y = 10; y < 30; y++)
            if (!ignore.count({x, y}) && pixels.At(x, y) == RGB(255, 255, 255)) {
                if (columns.first < 0) columns.first = x;
                columns.second = x;
            }
    return columns;
}

// The best score on the title screen: in line with the HUD's texts at x 507, or, too wide
// for that, whole at the field's right edge.
TEST_F(Render, TheBestScoreShowsWholeOnTheTitleScreen) {
    g_gameState = GameState::Title;
    ScratchSurface surface(600, 450);
    for (const int best : {90, 1234567}) {
        SCOPED_TRACE(best);
        SetBestScore(best);
        RenderFrame(surface.hdc);
        const std::string text = "Best " + std::to_string(best);
        // Right of the title picture; the text alone, where nothing cuts it, for its width.
        const auto [first, last] = InkedColumns(ReadBitmap(surface.bitmap), 460, Stars());
        const auto [aloneFirst, aloneLast] = InkedColumns(RenderText(text.c_str(), 0, 10), 0);
        ASSERT_GE(first, 0) << "no best shown";
        EXPECT_EQ(last - first, aloneLast - aloneFirst) << "cut at the field's edge";
        if (best == 90) {
            EXPECT_EQ(first, 507 + aloneFirst);
        }
    }
    SetBestScore(std::nullopt);
}

}  // namespace
