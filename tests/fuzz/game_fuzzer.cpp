// Plays the real game from a seed and a stream of per-tick inputs, and checks after every
// tick what must always hold. Built with libFuzzer and the address and undefined-behaviour
// sanitizers (tools/fuzz.sh), so a use of a destroyed sprite stops it too.
//
// Input: four bytes of seed, then one byte per frame tick:
//   bits 0-4  Enter, Left, Right, Space, S held during the tick
//   bit 5     the window loses the focus (or regains it, if it had lost it)
//   bit 6     the game menu's Start command, just before the tick
//   bit 7     a storm-timer tick after the frame tick, if the storm timer runs
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "../support/start_values.h"
#include "game/game.h"
#include "platform/keyboard.h"
#include "platform/memory_window.h"
#include "platform/messages.h"

namespace {

constexpr std::size_t kMaxTicks = 4000;

[[noreturn]] void Fail(const char* what, std::size_t tick) {
    std::fprintf(stderr, "invariant broken at tick %zu: %s\n", tick, what);
    std::abort();
}

RECT CollisionOf(RECT rc) {
    const int dx = (rc.left - rc.right) / 12;
    const int dy = (rc.top - rc.bottom) / 12;
    return {rc.left - dx, rc.top - dy, rc.right + dx, rc.bottom + dy};
}

// The screens go round title -> playing -> game over -> title, one step at a time; a
// frame tick can take two when a game that has just started loses all its lives at once.
bool AllowedChange(GameState from, GameState to, bool frameTick) {
    const int steps = (int(to) - int(from) + 3) % 3;
    return steps <= 1 || (frameTick && from == GameState::Title && to == GameState::GameOver);
}

void Check(std::size_t tick, GameState before) {
    if (!AllowedChange(before, g_gameState, true)) Fail("a state change the rules do not allow", tick);
    if (g_magicCount < 0 || g_magicCount > 23) Fail("magic count out of 0..23", tick);
    if (g_gameState == GameState::Playing && (g_numLives < 1 || g_numLives > 3)) {
        Fail("lives out of 1..3 while playing", tick);
    }
    bool carListed = false;
    int lastZ = -2147483647 - 1;
    for (const auto& sprite : g_pGameEngine->GetSprites()) {
        if (sprite->GetZOrder() < lastZ) Fail("sprite list out of z-order", tick);
        lastZ = sprite->GetZOrder();
        if (sprite->GetCollision() != CollisionOf(sprite->GetPosition())) {
            Fail("collision rectangle not derived from the position", tick);
        }
        carListed = carListed || sprite.get() == g_pPlayerSprite;
    }
    if (g_gameState == GameState::Playing && !carListed) Fail("the car is not in the list", tick);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const unsigned seed = unsigned(data[0]) | unsigned(data[1]) << 8 | unsigned(data[2]) << 16 |
                          unsigned(data[3]) << 24;
    data += 4;
    size -= 4;

    ResetGameGlobals();  // every run is a new program
    platform::MemoryWindow window(600, 450);
    platform::ResetKeys();
    SetFixedSeed(seed);
    MyGameEngine::HandleEvent(SkyraidHooks(), &window, WM_CREATE);
    SetTickTimer(&window, kFrameTimerId, kFrameTimerMs);
    MyGameEngine::HandleEvent(SkyraidHooks(), &window, WM_SETFOCUS);

    bool focused = true;
    const int keys[] = {VK_RETURN, VK_LEFT, VK_RIGHT, VK_SPACE, 'S'};
    for (std::size_t tick = 0; tick < size && tick < kMaxTicks; tick++) {
        const std::uint8_t in = data[tick];
        if (in & 0x20) {
            focused = !focused;
            MyGameEngine::HandleEvent(SkyraidHooks(), &window, focused ? WM_SETFOCUS : WM_KILLFOCUS);
        }
        if (in & 0x40 && GetStartCommandState().enabled) {
            const GameState menu = g_gameState;
            RunStartCommand();
            if (!AllowedChange(menu, g_gameState, false)) Fail("the Start command skipped a screen", tick);
        }
        const GameState before = g_gameState;
        for (int k = 0; k < 5; k++) platform::SetKeyDown(keys[k], (in >> k) & 1);
        OnFrameTimer();
        if (in & 0x80 && window.GetTimers().count(kStormTimerId)) OnStormTimer();
        Check(tick, before);
    }

    MyGameEngine::HandleEvent(SkyraidHooks(), &window, WM_DESTROY);
    SetFixedSeed(std::nullopt);
    platform::ResetKeys();
    return 0;
}
