// The play field the engine's tests move their sprites in: the game's, 600 x 450.
#pragma once

#include "platform/rect.h"

constexpr RECT kField{0, 0, 600, 450};
