// One frame tick: spawn roll, stars, sprites, and the whole scene drawn off screen and
// copied to the window in one block.
#include <algorithm>
#include <cassert>

#include "game/game_internal.h"
#include "platform/crt.h"
#include "platform/keyboard.h"
#include "platform/window.h"

namespace {

// "请按 空格键 继续游戏..." in code page 936, 23 bytes.
constexpr const char kGameOverPrompt[] =
    "\xC7\xEB\xB0\xB4 \xBF\xD5\xB8\xF1\xBC\xFC \xBC\xCC\xD0\xF8\xD3\xCE\xCF\xB7...";
static_assert(sizeof kGameOverPrompt - 1 == 23);
const char* g_gameOverPrompt = kGameOverPrompt;

void PutText(HDC hdc, int x, int y, const char* text) { GbkTextOut(hdc, x, y, text, lstrlenA(text)); }

void DrawHud(HDC hdc) {
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(255, 255, 255));
    char text[64];
    // 1 while the magic is ready, 0 during a storm.
    wsprintfA(text, "Magic %d", std::max(1 - g_magicCount, 0));
    PutText(hdc, 507, 10, text);
    wsprintfA(text, "Score %d", g_score);
    PutText(hdc, 507, 30, text);
    for (int i = 0; i < g_numLives; i++) {
        g_pLifeBitmap->Draw(hdc, 505 + i * g_pLifeBitmap->GetWidth(), 50, true, kKeyColor);
    }
}

std::optional<int> g_bestScore;

// Clear of the title picture (142..458 across) and of the HUD's texts and life icons
// (y 10 to 62), in the HUD's font and colour, in line with them; a best too wide for
// that stands at the field's right edge instead.
void DrawBestScore(HDC hdc, int y) {
    if (!g_bestScore) return;
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(255, 255, 255));
    char text[64];
    const int length = wsprintfA(text, "Best %d", *g_bestScore);
    PutText(hdc, std::min(507, 598 - GbkTextWidth(text, length)), y, text);
}

void DrawGameOver(HDC hdc) {
    g_pGameOverBitmap->Draw(hdc, 170, 130, true, kKeyColor);
    SetBkMode(hdc, TRANSPARENT);
    // A new colour on every call: blue is drawn first, then green, then red.
    const int blue = crt::rand() % 256;
    const int green = crt::rand() % 256;
    const int red = crt::rand() % 256;
    SetTextColor(hdc, RGB(BYTE(red), BYTE(green), BYTE(blue)));
    PutText(hdc, 230, 320, g_gameOverPrompt);
}

}  // namespace

void SetBestScore(std::optional<int> best) { g_bestScore = best; }

void SetGameOverPrompt(const char* prompt) { g_gameOverPrompt = prompt ? prompt : kGameOverPrompt; }

void RenderFrame(HDC hdc) {
    g_pBackground->Draw(hdc);
    g_pGroundBitmap->Draw(hdc, 0, 371, false, kKeyColor);
    g_pGameEngine->DrawSprites(hdc);
    // The overlay comes last: sprites pass behind the pictures and the texts.
    switch (g_gameState) {
        case GameState::Title:
            g_pTitleBitmap->Draw(hdc, 142, 100, true, kKeyColor);
            DrawBestScore(hdc, 10);
            break;
        case GameState::Playing:
            DrawHud(hdc);
            DrawBestScore(hdc, 70);
            break;
        case GameState::GameOver:
            DrawGameOver(hdc);
            break;
    }
}

bool OneChanceIn(int chances) {
    assert(chances >= 1 && "a chance of 1 in at least 1");
    return crt::rand() % std::max(chances, 1) == 0;
}

void AdvanceFrame() {
    // Aliens arrive on every screen.
    if (OneChanceIn(g_difficulty)) SpawnAlien();
    g_pBackground->Update();
    g_pGameEngine->UpdateSprites();
    RenderFrame(g_hOffscreenDC);

    PlatformWindow* hWindow = g_pGameEngine->GetWindowHandle();
    HDC hdc = GetDC(hWindow);
    BitBlt(hdc, 0, 0, g_pGameEngine->GetWidth(), g_pGameEngine->GetHeight(), g_hOffscreenDC, 0, 0,
           SRCCOPY);
    ReleaseDC(hWindow, hdc);
}

void OnFrameTimer() {
    if (g_pGameEngine && !g_pGameEngine->IsPaused()) {
        PollKeyboard();
        AdvanceFrame();
    }
    platform::EndKeyPoll();
}
