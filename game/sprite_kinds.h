// A sprite's kind is the picture it shows: every sprite of one kind points at the one
// image object held in the globals.
#pragma once

#include <cstdint>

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

// What each kind is and can hit, for the engine's collision filter: only these pairs mean
// anything to ResolveCollision (a weapon and an alien, the car and an alien or an alien's
// missile); every other touch is harmless. Each maker of a sprite sets its kind's filter.
namespace kind_bits {
inline constexpr std::uint32_t kCar = 1u << 0;
inline constexpr std::uint32_t kCarMissile = 1u << 1;
inline constexpr std::uint32_t kMeteor = 1u << 2;
inline constexpr std::uint32_t kAlien = 1u << 3;
inline constexpr std::uint32_t kAlienMissile = 1u << 4;
}  // namespace kind_bits

inline constexpr CollisionFilter kCarFilter{kind_bits::kCar, kind_bits::kAlien | kind_bits::kAlienMissile};
inline constexpr CollisionFilter kCarMissileFilter{kind_bits::kCarMissile, kind_bits::kAlien};
inline constexpr CollisionFilter kMeteorFilter{kind_bits::kMeteor, kind_bits::kAlien};
inline constexpr CollisionFilter kAlienFilter{kind_bits::kAlien,
                                              kind_bits::kCar | kind_bits::kCarMissile | kind_bits::kMeteor};
inline constexpr CollisionFilter kAlienMissileFilter{kind_bits::kAlienMissile, kind_bits::kCar};
// Explosions touch everything harmlessly.
inline constexpr CollisionFilter kExplosionFilter{0, 0};
