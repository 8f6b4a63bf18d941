// The keys that change the view, read and decided the same way by every backend:
// Ctrl+Plus and Ctrl+Minus, on the main keyboard (with or without Shift) or on the
// keypad, a whole factor larger or smaller; F11 and Alt+Enter fullscreen on or off. The
// backend says where its picture stands and shows what is decided here (common/view.cpp).
#pragma once

#include <functional>
#include <optional>

#include "platform/view.h"

namespace platform {

// +1 or -1 for a factor larger or smaller, 0 for fullscreen; nothing for any other key.
std::optional<int> ViewStepOf(int virtualKey, bool ctrl, bool alt);

// Where the main window's picture stands as a step key comes.
struct ViewStanding {
    int whole = 1;         // the whole factor it shows at (fitted: the one just below)
    bool between = false;  // fitted, between `whole` and the next
    int largest = 1;       // the largest whole factor there is room for now
};

// What a view key does.
struct ViewKeyAction {
    enum class Kind { Nothing, Scale, Fullscreen };
    Kind kind = Kind::Nothing;
    int factor = 0;        // Scale: the whole factor the picture goes to
    ViewOptions options;   // the view options after the key (fullscreen: whether it goes there)
    bool changed = false;  // the player changed the options, which the program keeps
};

// What view key `step` does under `options` to a window that is `fullscreen` or not,
// its picture standing as `now`. A step that cannot go further (already as small, or as
// large, as can be) does nothing, unless it takes a fitted picture back to a whole factor.
ViewKeyAction DecideViewKey(int step, const ViewOptions& options, bool fullscreen, const ViewStanding& now);

// DecideViewKey on the run's view options, the change recorded (ChangeView) before the
// backend shows it. `standing` is asked only for a step, not for fullscreen.
ViewKeyAction TakeViewKey(int step, bool fullscreen, const std::function<ViewStanding()>& standing);

}  // namespace platform
