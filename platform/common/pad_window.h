// What a pad key does in the window that takes input, decided once for every backend:
// in an open menu it works the menu, in a dialog with controls it moves the focus,
// presses and cancels, in the play field it holds the game's keys and Back opens the
// menu bar. The drawn window (drawn/window_pad.cpp) and the bridge to Windows' dialog
// manager (win32/window_pad.cpp) each carry the steps out in their own terms.
#pragma once

#include <vector>

#include "platform/common/pad_keys.h"

namespace platform {

// The window as a pad key comes.
struct PadWindowState {
    bool enabled = true;    // false: a modal window is over it
    bool menuOpen = false;  // a drop-down of its menu bar, or its window menu
    bool controls = false;  // a dialog with controls; false for the play field
};

struct PadStep {
    enum class Kind {
        ReleaseGameKey,  // the key latch lets go of game key `key`
        HoldGameKey,     // the key latch holds game key `key`
        SendKey,         // the dialog hears the press or release as key message `key` (VK_GAMEPAD_*)
        MenuKey,         // the open menu follows keyboard key `key` (an arrow, Enter)
        CloseMenu,       // the menu closes, the bar's selection too
        FocusPrevious,   // the focus moves to the previous tab stop
        FocusNext,
        Press,           // the button Enter presses: the focused one, else the default one
        Cancel,          // IDCANCEL
        OpenMenuBar,     // the menu bar's first drop-down opens, as from the keyboard
    };
    Kind kind;
    int key = 0;
    bool operator==(const PadStep&) const = default;
};

// The steps pad key `key` going down (or up) takes in `window`, in order.
std::vector<PadStep> DecidePadKey(PadKey key, bool down, const PadWindowState& window);

}  // namespace platform
