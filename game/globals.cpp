#include "game/catalogue.h"

GameState g_gameState = GameState::Title;
int g_difficulty = 50;
int g_numLives = 3;
int g_score = 0;
int g_fireDelay = 0;
int g_magicCount = 0;
MySprite* g_pPlayerSprite = nullptr;
MyStarryBackground* g_pBackground = nullptr;
MyGameEngine* g_pGameEngine = nullptr;
HDC g_hOffscreenDC = nullptr;
HBITMAP g_hOffscreenBitmap = nullptr;

MyBitmap* g_pAlienBBitmap = nullptr;
MyBitmap* g_pBMissileBitmap = nullptr;
MyBitmap* g_pPlayerBitmap = nullptr;
MyBitmap* g_pGroundBitmap = nullptr;
MyBitmap* g_pGameOverBitmap = nullptr;
MyBitmap* g_pAlienJBitmap = nullptr;
MyBitmap* g_pJMissileBitmap = nullptr;
MyBitmap* g_pLgExplosionBitmap = nullptr;
MyBitmap* g_pMeteorBitmap = nullptr;
MyBitmap* g_pPlayerMissileBitmap = nullptr;
MyBitmap* g_pLifeBitmap = nullptr;
MyBitmap* g_pSmExplosionBitmap = nullptr;
MyBitmap* g_pTitleBitmap = nullptr;
MyBitmap* g_pAlienTBitmap = nullptr;
MyBitmap* g_pTMissileBitmap = nullptr;

UINT PictureNumber(const MyBitmap* bitmap) {
    if (!bitmap) return 0;
    for (const PictureEntry& entry : kPictures) {
        if (*entry.global == bitmap) return entry.number;
    }
    return 0;
}
