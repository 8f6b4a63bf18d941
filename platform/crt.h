// The C run-time library's random generator and the system tick count.
//
// The game draws every random choice from this one generator, so a fixed seed and
// fixed keys replay the same game tick for tick. It lives in its own namespace so
// that libraries sharing the process (the MIDI synthesiser, for one) never draw
// from it or disturb its sequence.
#pragma once

#include "platform/win_types.h"

namespace crt {

constexpr int kRandMax = 0x7FFF;  // the largest value rand() returns

// state = state * 214013 + 2531011; the result is bits 16..30 of the new state.
int rand();
void srand(unsigned int seed);

}  // namespace crt

#if !SKYRAID_WIN32_FROM_SYSTEM
// Milliseconds since the system started, wrapping at 2^32.
SKYRAID_SYSTEM_CALL DWORD GetTickCount();
#endif  // !SKYRAID_WIN32_FROM_SYSTEM
