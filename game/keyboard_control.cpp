// The keys, polled once per frame tick: what is down at that moment acts, every tick it
// is held.
#include <algorithm>

#include "game/catalogue.h"
#include "game/game_internal.h"
#include "game/sprite_kinds.h"
#include "platform/keyboard.h"
#include "platform/sound.h"

namespace {

constexpr int kKeyS = 'S';

bool IsDown(int virtualKey) { return (GetLatchedKeyState(virtualKey) & 0x8000) != 0; }

// A missile straight up: its left edge on the car's centre line, its bottom edge on the
// car's top edge.
void Fire() {
    auto* missile = new MySprite(g_pPlayerMissileBitmap, RECT{0, 0, 600, 450}, BoundsAction::Die);
    missile->SetCollisionFilter(kCarMissileFilter);
    missile->SetVelocity(0, -7);
    const RECT car = g_pPlayerSprite->GetPosition();
    missile->SetPosition(car.left + g_pPlayerSprite->GetWidth() / 2, car.top - missile->GetHeight());
    g_pGameEngine->AddSprite(missile);
    PlaySoundAsync(kMissileSound);
}

void PollPlaying() {
    if (!g_pPlayerSprite) return;
    // No friction: the car keeps the speed the keys gave it. Both arrows together climb
    // by one a tick and settle at 5.
    POINT v = g_pPlayerSprite->GetVelocity();
    if (IsDown(VK_RIGHT)) {
        v.x = std::min<LONG>(v.x + 2, 6);
        g_pPlayerSprite->SetVelocity(v.x, v.y);
    }
    if (IsDown(VK_LEFT)) {
        v.x = std::max<LONG>(v.x - 1, -4);
        g_pPlayerSprite->SetVelocity(v.x, v.y);
    }
    // Only a shot resets the count, so an earlier press can leave a head start.
    if (IsDown(VK_SPACE) && ++g_fireDelay > 6) {
        g_fireDelay = 0;
        Fire();
    }
    if (IsDown(kKeyS) && g_magicCount == 0) StartMagicStorm();
}

}  // namespace

void PollKeyboard() {
    switch (g_gameState) {
        case GameState::Title:
            if (IsDown(VK_RETURN)) StartNewGame();
            break;
        case GameState::Playing:
            PollPlaying();
            break;
        case GameState::GameOver:
            if (IsDown(VK_SPACE)) ReturnToTitleScreen();
            break;
    }
}
