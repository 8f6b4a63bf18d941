// The game module: its globals, its screens and the functions the window and the
// headless simulator call, among them the five the engine calls through SkyraidHooks().
#pragma once

#include <optional>

#include "engine/MyGameEngine.h"
#include "engine/MyStarryBackground.h"
#include "engine/GameHooks.h"

// On window creation: creates the engine and everything the game needs.
void StartUpGame(PlatformWindow* hWindow);
// On window destruction: releases everything and destroys the engine.
void ShutDownGame();
// On paint: draws the whole scene onto the given surface.
void RenderFrame(HDC hdc);
// For a sprite that the update pass is about to remove; may add sprites.
void ExplodeSprite(MySprite* pSprite);
// For each colliding pair, the other sprite first and then the one being updated. True
// asks the engine to put the mover back where it stood before this pass moved it. A pair
// whose collision filters do not allow it does nothing and answers false.
bool ResolveCollision(MySprite* pOther, MySprite* pMover);

// The five above, for the engine and for the window's event entry:
// MyGameEngine::HandleEvent(SkyraidHooks(), window, message).
GameHooks& SkyraidHooks();

enum class GameState : int { Title = 0, Playing = 1, GameOver = 2 };

extern GameState g_gameState;
extern int g_difficulty;  // aliens come, and fire, with a chance of 1 in this (at least 1)
extern int g_numLives;
extern int g_score;
extern int g_fireDelay;
extern int g_magicCount;
extern MySprite* g_pPlayerSprite;  // borrowed from the engine's list
extern MyStarryBackground* g_pBackground;
extern MyGameEngine* g_pGameEngine;
extern HDC g_hOffscreenDC;
extern HBITMAP g_hOffscreenBitmap;

extern MyBitmap* g_pAlienBBitmap;         // 129
extern MyBitmap* g_pBMissileBitmap;       // 130
extern MyBitmap* g_pPlayerBitmap;         // 131
extern MyBitmap* g_pGroundBitmap;         // 132
extern MyBitmap* g_pGameOverBitmap;       // 133
extern MyBitmap* g_pAlienJBitmap;         // 134
extern MyBitmap* g_pJMissileBitmap;       // 135
extern MyBitmap* g_pLgExplosionBitmap;    // 136
extern MyBitmap* g_pMeteorBitmap;         // 137
extern MyBitmap* g_pPlayerMissileBitmap;  // 138
extern MyBitmap* g_pLifeBitmap;           // 139
extern MyBitmap* g_pSmExplosionBitmap;    // 140
extern MyBitmap* g_pTitleBitmap;          // 141
extern MyBitmap* g_pAlienTBitmap;         // 142
extern MyBitmap* g_pTMissileBitmap;       // 143

// The main window's two timers.
constexpr UINT_PTR kFrameTimerId = 1;
constexpr UINT kFrameTimerMs = 40;
constexpr UINT_PTR kStormTimerId = 2;
constexpr UINT kStormTimerMs = 500;

// StartUpGame seeds the random generator with the tick count. Replays and tests fix the
// seed here instead; an empty seed goes back to the tick count.
void SetFixedSeed(std::optional<unsigned> seed);

// One draw of crt::rand(): true with a chance of 1 in `chances` (g_difficulty for the
// aliens' arrivals and shots). Fewer than 1 chance is a caller's fault: it stops a debug
// build and counts as 1 otherwise (the draw is still made).
bool OneChanceIn(int chances);

void StartNewGame();
void AdvanceFrame();
void PollKeyboard();
void SpawnAlien();
void MagicStormTick();

// The best score kept by the table of high scores, drawn as "Best N" at the top right of
// the title screen and under the HUD while playing; with none (the simulator, a replay)
// nothing is drawn. Drawing it draws no random number.
void SetBestScore(std::optional<int> best);

// The prompt under the game-over picture, in code page 936, in place of the game's own
// "请按 空格键 继续游戏..." (null: the game's own again). Drawn at the same place.
void SetGameOverPrompt(const char* prompt);

// A tick of the frame timer: unless the engine is paused, the keys are polled and a
// frame advanced. Taps seen or missed are then forgotten.
void OnFrameTimer();
// A tick of the storm timer: the storm ends once more than 20 meteors have fallen,
// otherwise up to three more fall. Not held back by the paused flag.
void OnStormTimer();

// The game menu's Start command: a new game from the title screen, back to the title
// screen from the game-over screen, nothing while playing.
void RunStartCommand();
struct StartCommandState {
    const char* text;  // UTF-8: "开始", "游戏中..." or "继续"
    bool enabled;
};
StartCommandState GetStartCommandState();
