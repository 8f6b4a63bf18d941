/*
 * Keeps a held flag and a latch for each virtual key, so that a tap which starts and ends between
 * two polls is still seen. SetKeyDown feeds both, GetLatchedKeyState reads them, and EndKeyPoll
 * must follow each round of reads or old taps would be reported again.
 */
#include "platform/keyboard.h"

#include <array>

namespace {

struct KeyState {
    bool down = false;
    bool pressedSincePoll = false;
};

std::array<KeyState, 256> g_keys;

}  // namespace

short GetLatchedKeyState(int virtualKey) {
    if (virtualKey < 0 || virtualKey >= int(g_keys.size())) return 0;
    const KeyState& key = g_keys[std::size_t(virtualKey)];
    return (key.down || key.pressedSincePoll) ? short(0x8000) : short(0);
}

namespace platform {

void SetKeyDown(int virtualKey, bool down) {
    if (virtualKey < 0 || virtualKey >= int(g_keys.size())) return;
    KeyState& key = g_keys[std::size_t(virtualKey)];
    // Only the change from up to down sets the latch, so repeated down events for a held key add
    // no new press.
    if (down && !key.down) key.pressedSincePoll = true;
    key.down = down;
}

void EndKeyPoll() {
    for (KeyState& key : g_keys) key.pressedSincePoll = false;
}

void ResetKeys() { g_keys = {}; }

}  // namespace platform
