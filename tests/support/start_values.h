// The game's globals as a freshly started program has them, for harnesses that start the
// game more than once in one process.
#pragma once

#include "game/game.h"

inline void ResetGameGlobals() {
    g_gameState = GameState::Title;
    g_difficulty = 50;
    g_numLives = 3;
    g_score = 0;
    g_fireDelay = 0;
    g_magicCount = 0;
    g_pPlayerSprite = nullptr;
}
