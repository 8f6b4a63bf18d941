// The key state the game polls: is a key down, or was it tapped since the last poll?
#pragma once

#include "platform/win_types.h"

#if !SKYRAID_WIN32_FROM_SYSTEM
constexpr int VK_RETURN = 0x0D;
constexpr int VK_PAUSE = 0x13;
constexpr int VK_SPACE = 0x20;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
// Keys the window itself takes: the dialog manager's, the menus', the view's.
constexpr int VK_TAB = 0x09;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_APPS = 0x5D;
constexpr int VK_ADD = 0x6B;
constexpr int VK_SUBTRACT = 0x6D;
constexpr int VK_F4 = 0x73;
constexpr int VK_F10 = 0x79;
constexpr int VK_F11 = 0x7A;
constexpr int VK_OEM_PLUS = 0xBB;
constexpr int VK_OEM_MINUS = 0xBD;
// A gamepad's buttons, as key messages name them.
constexpr int VK_GAMEPAD_A = 0xC3;
constexpr int VK_GAMEPAD_B = 0xC4;
constexpr int VK_GAMEPAD_X = 0xC5;
constexpr int VK_GAMEPAD_Y = 0xC6;
constexpr int VK_GAMEPAD_DPAD_UP = 0xCB;
constexpr int VK_GAMEPAD_DPAD_DOWN = 0xCC;
constexpr int VK_GAMEPAD_DPAD_LEFT = 0xCD;
constexpr int VK_GAMEPAD_DPAD_RIGHT = 0xCE;
constexpr int VK_GAMEPAD_MENU = 0xCF;  // Start
constexpr int VK_GAMEPAD_VIEW = 0xD0;  // Back / Select
#endif  // !SKYRAID_WIN32_FROM_SYSTEM

// The most significant bit is set when the key is down, or when it was pressed since
// the last key poll ended (so a tap between two polls is never lost). Windows' own
// asynchronous key state forgets such a tap; hence a name of its own.
short GetLatchedKeyState(int virtualKey);

namespace platform {

// Who holds a key down. Each holds and lets go of its own, so that a gamepad letting
// go of a key does not let go of it for the keyboard; the key is down while anyone
// holds it.
enum class KeySource { Keyboard, Gamepad, StartButton };

// Fed by the window's key events, the gamepads, or a replay script.
void SetKeyDown(int virtualKey, bool down, KeySource source = KeySource::Keyboard);
// Called after each key poll: taps that were seen or are over are forgotten.
void EndKeyPoll();
// Every key up, nothing remembered.
void ResetKeys();

}  // namespace platform
