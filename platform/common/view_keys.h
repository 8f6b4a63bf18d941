// The keys that change the view, read the same way by every backend: Ctrl+Plus and
// Ctrl+Minus, on the main keyboard (with or without Shift) or on the keypad, a whole
// factor larger or smaller; F11 and Alt+Enter fullscreen on or off.
#pragma once

#include <optional>

namespace platform {

// +1 or -1 for a factor larger or smaller, 0 for fullscreen; nothing for any other key.
std::optional<int> ViewStepOf(int virtualKey, bool ctrl, bool alt);

}  // namespace platform
