// The catalogue: which numbered picture each image global holds, and the names of the
// music and the sound effects.
#pragma once

#include <array>

#include "game/game.h"

struct PictureEntry {
    UINT number;
    MyBitmap** global;
};

// In the order start-up loads them and shut-down destroys them.
inline constexpr std::array<PictureEntry, 15> kPictures{{
    {141, &g_pTitleBitmap},
    {132, &g_pGroundBitmap},
    {131, &g_pPlayerBitmap},
    {139, &g_pLifeBitmap},
    {138, &g_pPlayerMissileBitmap},
    {129, &g_pAlienBBitmap},
    {130, &g_pBMissileBitmap},
    {134, &g_pAlienJBitmap},
    {135, &g_pJMissileBitmap},
    {142, &g_pAlienTBitmap},
    {143, &g_pTMissileBitmap},
    {137, &g_pMeteorBitmap},
    {140, &g_pSmExplosionBitmap},
    {136, &g_pLgExplosionBitmap},
    {133, &g_pGameOverBitmap},
}};

// The resource number of a loaded picture; 0 for any other.
UINT PictureNumber(const MyBitmap* bitmap);

// The music, restarted from its beginning by these three commands. The paths are
// relative to the working directory.
inline constexpr std::array<const char*, 3> kMusicCommands{
    "close bgmusic", "open musics\\Music.mid alias bgmusic", "play bgmusic"};

inline constexpr const char* kMissileSound = "musics\\Missile.wav";
inline constexpr const char* kBMissileSound = "musics\\BMissile.wav";
inline constexpr const char* kJMissileSound = "musics\\JMissile.wav";
inline constexpr const char* kTMissileSound = "musics\\TMissile.wav";
inline constexpr const char* kSmExplodeSound = "musics\\SmExplode.wav";
inline constexpr const char* kLgExplodeSound = "musics\\LgExplode.wav";
