// The magic storm: on its own 500 ms timer, up to three meteors a tick until more than
// twenty have fallen. Only the storm's timer ends it; a game over or a new game does not.
#include "game/game_internal.h"
#include "game/sprite_kinds.h"
#include "platform/crt.h"
#include "platform/window.h"

namespace {

void DropMeteor() {
    auto* meteor = new MySprite(g_pMeteorBitmap, RECT{0, 0, 600, 410}, BoundsAction::Die);
    meteor->SetNumFrames(14, false);
    meteor->SetCollisionFilter(kMeteorFilter);
    const int vx = crt::rand() % 7 - 3;
    meteor->SetVelocity(vx, 5);
    const int left = crt::rand() % 600;
    meteor->SetPosition(left, 0);
    g_pGameEngine->AddSprite(meteor);
    g_magicCount++;
}

}  // namespace

void StartMagicStorm() {
    g_magicCount = 1;
    SetTickTimer(g_pGameEngine->GetWindowHandle(), kStormTimerId, kStormTimerMs);
}

void OnStormTimer() {
    if (!g_pGameEngine) return;
    // The test comes before the drops and the count starts at 1: 20 to 22 meteors fall.
    if (g_magicCount > 20) {
        KillTickTimer(g_pGameEngine->GetWindowHandle(), kStormTimerId);
        g_magicCount = 0;
    } else {
        MagicStormTick();
    }
}

void MagicStormTick() {
    // Three rolls, each followed by its meteor's own draws when it hits.
    if (crt::rand() % 10 == 0) DropMeteor();
    if (crt::rand() % 4 == 0) DropMeteor();
    if (crt::rand() % 4 == 0) DropMeteor();
}
