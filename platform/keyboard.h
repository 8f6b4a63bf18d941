// The key state the game polls: is a key down, or was it tapped since the last poll?
#pragma once

#include "platform/win_types.h"

constexpr int VK_RETURN = 0x0D;
constexpr int VK_SPACE = 0x20;
constexpr int VK_LEFT = 0x25;
constexpr int VK_RIGHT = 0x27;

// The most significant bit is set when the key is down, or when it was pressed since
// the last key poll ended (so a tap between two polls is never lost). Windows' own
// asynchronous key state forgets such a tap; hence a name of its own.
short GetLatchedKeyState(int virtualKey);

namespace platform {

// Fed by the window's key events, or by a replay script.
void SetKeyDown(int virtualKey, bool down);
// Called after each key poll: taps that were seen or are over are forgotten.
void EndKeyPoll();
// Every key up, nothing remembered.
void ResetKeys();

}  // namespace platform
