#include "bench_game.h"

#include <time.h>

#include "game/game.h"
#include "platform/crt.h"
#include "platform/keyboard.h"
#include "platform/messages.h"

namespace bench {

namespace {
constexpr int kWarmUpTicks = 750;
}

double ThreadSeconds() {
    timespec now{};
#if defined(__EMSCRIPTEN__) || defined(_WIN32)
    clock_gettime(CLOCK_MONOTONIC, &now);
#else
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
#endif
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

Game::Game(Scenario scenario, int sprites, bool allPairs) : m_scenario(scenario), m_window(600, 450) {
    SetFixedSeed(2024);
    MyGameEngine::HandleEvent(SkyraidHooks(), &m_window, WM_CREATE);
    MyGameEngine::HandleEvent(SkyraidHooks(), &m_window, WM_SETFOCUS);
    if (scenario == kPlayed) {
        StartNewGame();
        platform::SetKeyDown(VK_SPACE, true);
    }
    // The aliens arrive over 30 s of play, so that they spread over the field as they do
    // in a long game; about two sprites per alien once their missiles and explosions are
    // in the air. Both steps play the same game: the warm-up takes the quick one.
    const int aliens = sprites * 10 / 21;
    for (int i = 0; i < kWarmUpTicks; i++) {
        for (int k = aliens * i / kWarmUpTicks; k < aliens * (i + 1) / kWarmUpTicks; k++) SpawnAlien();
        Tick(false);
    }
    g_pGameEngine->SetAllPairsCollisions(allPairs);
}

Game::~Game() {
    platform::ResetKeys();
    MyGameEngine::HandleEvent(SkyraidHooks(), &m_window, WM_DESTROY);
    SetFixedSeed(std::nullopt);
}

std::pair<double, double> Game::Tick(bool measure) {
    m_tick++;
    if (m_scenario == kPlayed) {
        g_numLives = 3;
        g_gameState = GameState::Playing;
        platform::SetKeyDown('S', m_tick % 40 == 0);
        platform::SetKeyDown(VK_RIGHT, m_tick % 60 < 20);
        platform::SetKeyDown(VK_LEFT, m_tick % 60 >= 40);
        PollKeyboard();
        platform::EndKeyPoll();
        if (g_magicCount > 0 && m_tick % 12 == 0) OnStormTimer();
    }
    // AdvanceFrame, in its parts.
    if (!measure) {
        AdvanceFrame();
        return {0, 0};
    }
    const double t0 = ThreadSeconds();
    if (OneChanceIn(g_difficulty)) SpawnAlien();
    g_pBackground->Update();
    g_pGameEngine->UpdateSprites();
    const double t1 = ThreadSeconds();
    RenderFrame(g_hOffscreenDC);
    HDC window = GetDC(&m_window);
    BitBlt(window, 0, 0, 600, 450, g_hOffscreenDC, 0, 0, SRCCOPY);
    ReleaseDC(&m_window, window);
    const double t2 = ThreadSeconds();
    return {t1 - t0, t2 - t1};
}

}  // namespace bench
