// Gamepads through SDL's game controller API: every controller SDL has a mapping for
// (its built-in database, or SDL_GAMECONTROLLERCONFIG), plugged in before the game or
// during it, any number of them. Their buttons and left sticks become a few pad keys,
// each down while any pad holds it. Only platform/ sees this header (it includes SDL).
#pragma once

#include <SDL.h>

namespace platform {

enum class PadKey {
    Left,    // d-pad left, or the left stick pushed left past its dead zone
    Right,   // the same to the right
    Up,
    Down,
    A,       // the bottom face button
    B,       // the right face button
    Magic,   // X or Y
    Start,
    Back,    // Back, Select or View
    Count
};

// The stick counts as pushed beyond this, a quarter of its travel from the centre.
constexpr int kStickDeadZone = 8192;

// Starts SDL's game controller support. Without it the game simply has no gamepads.
void StartGamepads();

bool IsGamepadEvent(const SDL_Event& event);

// Follows the pads through their events. A pad key that goes down or up is handed to
// `OnPadKey` of the window that takes input now; a pad that goes away first lets go of
// its keys, then every window hears of it.
void OnGamepadEvent(const SDL_Event& event);

}  // namespace platform
