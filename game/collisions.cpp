// What touching and dying sprites mean: hits on aliens score, hits on the car cost a
// life, and some sprites leave an explosion behind.
#include "game/catalogue.h"
#include "game/game_internal.h"
#include "game/sprite_kinds.h"
#include "platform/sound.h"

namespace {

// An explosion plays its eight frames once and goes.
MySprite* NewExplosion(MyBitmap* picture) {
    auto* explosion = new MySprite(picture, RECT{0, 0, 600, 450}, BoundsAction::Stop);
    explosion->SetCollisionFilter(kExplosionFilter);
    return explosion;
}

bool IsWeapon(const MySprite* s) { return IsCarMissile(s) || IsMeteor(s); }

// Each halving on its own, as the offsets (+8, +9) on a kind-B alien and (+2, -8) on the
// car come from.
void CentreOn(MySprite* explosion, const MySprite* anchor) {
    const RECT at = anchor->GetPosition();
    explosion->SetPosition(at.left + anchor->GetWidth() / 2 - explosion->GetWidth() / 2,
                           at.top + anchor->GetHeight() / 2 - explosion->GetHeight() / 2);
}

void HitCar(MySprite* car) {
    // No protection afterwards: the car can be hit again at once.
    car->SetPosition(281, 415);
    g_numLives--;
    car->SetVelocity(0, 0);
    if (g_numLives == 0) {
        g_gameState = GameState::GameOver;
        car->Kill();
    }
}

}  // namespace

bool ResolveCollision(MySprite* pOther, MySprite* pMover) {
    MySprite* explosion = nullptr;
    MySprite* anchor = nullptr;
    if ((IsWeapon(pOther) && IsAlien(pMover)) || (IsWeapon(pMover) && IsAlien(pOther))) {
        MySprite* alien = IsAlien(pMover) ? pMover : pOther;
        MySprite* weapon = alien == pMover ? pOther : pMover;
        alien->Kill();
        weapon->Kill();
        // A meteor's blast comes when it is removed, from ExplodeSprite.
        if (!IsMeteor(weapon)) {
            explosion = NewExplosion(g_pSmExplosionBitmap);
            anchor = alien;
        }
        // Also after the game is over, where nobody sees it.
        g_score += 10;
    } else if ((IsCar(pOther) && (IsAlien(pMover) || IsAlienMissile(pMover))) ||
               (IsCar(pMover) && (IsAlien(pOther) || IsAlienMissile(pOther)))) {
        MySprite* car = IsCar(pMover) ? pMover : pOther;
        MySprite* enemy = car == pMover ? pOther : pMover;
        enemy->Kill();
        explosion = NewExplosion(g_pLgExplosionBitmap);
        anchor = car;
    }
    if (!explosion) return false;

    explosion->SetNumFrames(8, true);
    CentreOn(explosion, anchor);  // on the car's place before it restarts
    g_pGameEngine->AddSprite(explosion);
    if (IsCar(anchor)) HitCar(anchor);
    PlaySoundAsync(kSmExplodeSound);
    return true;
}

void ExplodeSprite(MySprite* pSprite) {
    MySprite* explosion;
    const RECT at = pSprite->GetPosition();
    if (IsAlienMissile(pSprite)) {
        // At its own corner, not centred; silent.
        explosion = NewExplosion(g_pSmExplosionBitmap);
        explosion->SetPosition(at.left, at.top);
    } else if (IsMeteor(pSprite)) {
        explosion = NewExplosion(g_pLgExplosionBitmap);
        explosion->SetPosition(at.left + 10, at.top + 5);
        PlaySoundAsync(kLgExplodeSound);
    } else {
        // The car leaves the list after its last life: nothing may point at it any more.
        if (pSprite == g_pPlayerSprite) g_pPlayerSprite = nullptr;
        return;
    }
    explosion->SetNumFrames(8, true);
    g_pGameEngine->AddSprite(explosion);
}
