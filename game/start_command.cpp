// The game menu's Start command, and the screen changes it shares with the keys.
#include "game/game_internal.h"

void ReturnToTitleScreen() {
    g_pGameEngine->ClearSprites();
    g_pPlayerSprite = nullptr;  // the car went with the list
    g_gameState = GameState::Title;
}

void RunStartCommand() {
    switch (g_gameState) {
        case GameState::Title:
            StartNewGame();
            break;
        case GameState::GameOver:
            // Back to the title only; the next Start begins a game.
            ReturnToTitleScreen();
            break;
        case GameState::Playing:
            break;
    }
}

StartCommandState GetStartCommandState() {
    switch (g_gameState) {
        case GameState::Playing:
            return {"游戏中...", false};
        case GameState::GameOver:
            return {"继续", true};
        case GameState::Title:
        default:
            return {"开始", true};
    }
}
