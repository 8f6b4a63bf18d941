// A new alien of a random kind. The order of the random draws is part of the game: a
// replay with the same seed must place every alien alike.
#include "game/AlienSprite.h"
#include "game/game.h"
#include "game/sprite_kinds.h"
#include "platform/crt.h"

namespace {

constexpr RECT kAlienBounds{0, 0, 600, 420};

// Kind B bounces about from either side edge.
AlienSprite* NewAlienB() {
    auto* alien = new AlienSprite(g_pAlienBBitmap, kAlienBounds, BoundsAction::Bounce);
    alien->SetNumFrames(8, false);
    alien->SetCollisionFilter(kAlienFilter);
    const int top = crt::rand() % 200;
    const int side = crt::rand() % 2;
    alien->SetPosition(600 * side, top);
    const int vy = crt::rand() % 7 - 2;
    const int vx = crt::rand() % 6 - 1;
    // With vx 0 it is put back on its side edge every tick and never bounces vertically:
    // it drifts off the field for good.
    alien->SetVelocity(vx, vy);
    return alien;
}

// Kind J bounces about from the top edge.
AlienSprite* NewAlienJ() {
    auto* alien = new AlienSprite(g_pAlienJBitmap, kAlienBounds, BoundsAction::Bounce);
    alien->SetNumFrames(8, false);
    alien->SetCollisionFilter(kAlienFilter);
    const int left = crt::rand() % 600;
    alien->SetPosition(left, 0);
    const int vy = crt::rand() % 5;
    const int vx = crt::rand() % 4 - 1;
    alien->SetVelocity(vx, vy);
    return alien;
}

// Kind T crosses from left to right at a fixed height, wrapping round.
AlienSprite* NewAlienT() {
    auto* alien = new AlienSprite(g_pAlienTBitmap, kAlienBounds, BoundsAction::Wrap);
    alien->SetNumFrames(8, false);
    alien->SetCollisionFilter(kAlienFilter);
    const int top = crt::rand() % 375;
    const int side = crt::rand() % 2;
    alien->SetPosition(600 * side, top);
    const int vx = crt::rand() % 6 + 4;
    alien->SetVelocity(vx, 0);
    return alien;
}

}  // namespace

void SpawnAlien() {
    AlienSprite* alien;
    switch (crt::rand() % 3) {
        case 0:
            alien = NewAlienB();
            break;
        case 1:
            alien = NewAlienJ();
            break;
        default:
            alien = NewAlienT();
            break;
    }
    g_pGameEngine->AddSprite(alien);
}
