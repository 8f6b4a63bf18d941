#include "platform/keyboard.h"

#include <array>
#include <cstdint>

namespace {

struct KeyState {
    std::uint8_t heldBy = 0;  // one bit for each KeySource
    bool pressedSincePoll = false;
};

std::array<KeyState, 256> g_keys;

}  // namespace

short GetLatchedKeyState(int virtualKey) {
    if (virtualKey < 0 || virtualKey >= int(g_keys.size())) return 0;
    const KeyState& key = g_keys[std::size_t(virtualKey)];
    return (key.heldBy || key.pressedSincePoll) ? short(0x8000) : short(0);
}

namespace platform {

void SetKeyDown(int virtualKey, bool down, KeySource source) {
    if (virtualKey < 0 || virtualKey >= int(g_keys.size())) return;
    KeyState& key = g_keys[std::size_t(virtualKey)];
    const auto bit = std::uint8_t(1u << unsigned(source));
    if (down && !key.heldBy) key.pressedSincePoll = true;
    key.heldBy = down ? std::uint8_t(key.heldBy | bit) : std::uint8_t(key.heldBy & ~bit);
}

void EndKeyPoll() {
    for (KeyState& key : g_keys) key.pressedSincePoll = false;
}

void ResetKeys() { g_keys = {}; }

}  // namespace platform
