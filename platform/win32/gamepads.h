// Gamepads through XInput, loaded at run time (xinput1_4.dll, xinput1_3.dll or
// xinput9_1_0.dll): without any of them the game has no gamepads and needs no DLL. Up
// to four pads, plugged in before the game or during it; their buttons become the pad
// keys of platform/common/pad_keys.h, each down while any pad holds it.
#pragma once

#include "platform/common/pad_keys.h"

namespace platform::win32 {

// Reads every pad. A pad key whose combined state changed is handed to the window that
// takes input now; a pad that went first lets go of its keys, then every window hears
// of it (WM_INPUT_DEVICE_CHANGE, GIDC_REMOVAL). Called on the main window's pad timer.
void PollGamepads();

// Where the pad keys go (window_pad.cpp): the innermost dialog's window, and every window.
void DeliverPadKey(PadKey key, bool down);
void TellPadRemoved();

}  // namespace platform::win32
