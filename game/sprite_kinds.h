// A sprite's kind is the picture it shows: every sprite of one kind points at the one
// image object held in the globals.
#pragma once

#include "game/game.h"

inline bool IsCar(const MySprite* s) { return s->GetBitmap() == g_pPlayerBitmap; }
inline bool IsCarMissile(const MySprite* s) { return s->GetBitmap() == g_pPlayerMissileBitmap; }
inline bool IsMeteor(const MySprite* s) { return s->GetBitmap() == g_pMeteorBitmap; }

inline bool IsAlien(const MySprite* s) {
    const MyBitmap* b = s->GetBitmap();
    return b == g_pAlienBBitmap || b == g_pAlienJBitmap || b == g_pAlienTBitmap;
}

inline bool IsAlienMissile(const MySprite* s) {
    const MyBitmap* b = s->GetBitmap();
    return b == g_pBMissileBitmap || b == g_pJMissileBitmap || b == g_pTMissileBitmap;
}
