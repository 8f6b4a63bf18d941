// Start-up, shut-down and a new game.
#include "game/catalogue.h"
#include "game/game_internal.h"
#include "platform/crt.h"
#include "platform/sound.h"
#include "platform/window.h"

namespace {

std::optional<unsigned> g_fixedSeed;

constexpr RECT kField{0, 0, 600, 450};

}  // namespace

void SetFixedSeed(std::optional<unsigned> seed) { g_fixedSeed = seed; }

void RestartMusic() {
    // The first close fails, as nothing is open yet; results are never looked at.
    for (const char* command : kMusicCommands) mciSendStringA(command, nullptr, 0, nullptr);
}

void StartUpGame(PlatformWindow* hWindow) {
    RestartMusic();
    // Before anything draws a random number: the star field does.
    crt::srand(g_fixedSeed ? *g_fixedSeed : GetTickCount());

    g_pGameEngine = new MyGameEngine();
    g_pGameEngine->SetWindowHandle(hWindow);
    for (const PictureEntry& picture : kPictures) *picture.global = new MyBitmap(picture.number);
    g_pBackground = new MyStarryBackground(600, 450, 100, 50);

    HDC hdc = GetDC(hWindow);
    g_hOffscreenDC = CreateCompatibleDC(hdc);
    g_hOffscreenBitmap =
        CreateCompatibleBitmap(hdc, g_pGameEngine->GetWidth(), g_pGameEngine->GetHeight());
    SelectObject(g_hOffscreenDC, g_hOffscreenBitmap);
    ReleaseDC(hWindow, hdc);
}

void ShutDownGame() {
    g_pGameEngine->SetPaused(true);
    // The surface first: a bitmap still selected into it would not be deleted.
    DeleteDC(g_hOffscreenDC);
    g_hOffscreenDC = nullptr;
    DeleteObject(g_hOffscreenBitmap);
    g_hOffscreenBitmap = nullptr;
    for (const PictureEntry& picture : kPictures) {
        delete *picture.global;
        *picture.global = nullptr;
    }
    delete g_pBackground;
    g_pBackground = nullptr;
    g_pGameEngine->ClearSprites();
    g_pPlayerSprite = nullptr;
    delete g_pGameEngine;
    g_pGameEngine = nullptr;
}

void StartNewGame() {
    RestartMusic();
    g_pGameEngine->ClearSprites();
    g_difficulty = 50;
    g_numLives = 3;
    g_score = 0;

    auto* car = new MySprite(g_pPlayerBitmap, kField, BoundsAction::Wrap);
    car->SetPosition(300, 405);
    g_pPlayerSprite = car;
    g_pGameEngine->AddSprite(car);
    // The fire count and a storm under way carry over into the new game.
    g_gameState = GameState::Playing;
}
