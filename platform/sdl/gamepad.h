// Gamepads through SDL's game controller API: every controller SDL has a mapping for
// (its built-in database, or SDL_GAMECONTROLLERCONFIG), plugged in before the game or
// during it, any number of them. Their buttons and left sticks become a few pad keys,
// each down while any pad holds it. Only platform/ sees this header (it includes SDL).
#pragma once

#include <SDL.h>

#include "platform/common/pad_keys.h"

namespace platform {

// Starts SDL's game controller support. Without it the game simply has no gamepads.
void StartGamepads();

bool IsGamepadEvent(const SDL_Event& event);

// Follows the pads through their events. A pad key that goes down or up is handed to
// `OnPadKey` of the window that takes input now; a pad that goes away first lets go of
// its keys, then every window hears of it.
void OnGamepadEvent(const SDL_Event& event);

// Where SKYRAID_TEST_PADS names a file of pad readings (common/pad_keys.h), the pads are
// read from it, as the Windows backend reads it instead of XInput: tests plug, press and
// unplug pads where no pad exists. Reads it now and hands on what changed; false when
// no such file is named. The message loop then calls it every kTestPadsPollMs.
bool PollTestPads();
constexpr int kTestPadsPollMs = 16;

}  // namespace platform
