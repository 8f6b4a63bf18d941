#include "game/AlienSprite.h"

#include "game/catalogue.h"
#include "game/sprite_kinds.h"
#include "platform/crt.h"
#include "platform/sound.h"

namespace {

struct AlienMissile {
    MyBitmap** alien;
    MyBitmap** missile;
    int speed;
    const char* sound;
};

constexpr AlienMissile kMissiles[] = {
    {&g_pAlienBBitmap, &g_pBMissileBitmap, 7, kBMissileSound},
    {&g_pAlienJBitmap, &g_pJMissileBitmap, 5, kJMissileSound},
    {&g_pAlienTBitmap, &g_pTMissileBitmap, 3, kTMissileSound},
};

}  // namespace

SpriteAction AlienSprite::Update() {
    SpriteAction action = MySprite::Update();
    // A dying alien draws no number, so it never fires.
    if (action == SpriteAction::None && OneChanceIn(g_difficulty)) {
        action = SpriteAction::Spawn;
    }
    return action;
}

MySprite* AlienSprite::SpawnSprite() {
    for (const AlienMissile& kind : kMissiles) {
        if (m_pBitmap != *kind.alien) continue;
        auto* missile = new MySprite(*kind.missile, RECT{0, 0, 600, 420}, BoundsAction::Die);
        missile->SetCollisionFilter(kAlienMissileFilter);
        missile->SetVelocity(0, kind.speed);
        PlaySoundAsync(kind.sound);
        // Its left edge on the alien's centre line, its top on the alien's lower edge.
        missile->SetPosition(m_rcPosition.left + GetWidth() / 2, m_rcPosition.bottom);
        return missile;
    }
    return nullptr;
}
