// Window handles for tests that only tell windows apart: the timers' tests never look
// inside the window they are given.
#pragma once

#include <cstdint>

#include "platform/window.h"

inline PlatformWindow* Window(int n) { return reinterpret_cast<PlatformWindow*>(std::uintptr_t(0x1000 * n)); }
