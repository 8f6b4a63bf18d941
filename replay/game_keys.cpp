#include "replay/game_keys.h"

#include "platform/keyboard.h"

namespace {

struct GameKey {
    char letter;
    int virtualKey;
};

constexpr GameKey kGameKeys[] = {
    {'E', VK_RETURN}, {'L', VK_LEFT}, {'R', VK_RIGHT}, {'F', VK_SPACE}, {'S', 'S'},
};

}  // namespace

unsigned PolledKeys() {
    unsigned keys = 0;
    for (unsigned i = 0; i < std::size(kGameKeys); i++) {
        if (GetLatchedKeyState(kGameKeys[i].virtualKey) & 0x8000) keys |= 1u << i;
    }
    return keys;
}

void FeedKeys(unsigned keys) {
    platform::ResetKeys();
    for (unsigned i = 0; i < std::size(kGameKeys); i++) {
        if (keys & (1u << i)) platform::SetKeyDown(kGameKeys[i].virtualKey, true);
    }
}

std::string KeyLetters(unsigned keys) {
    std::string letters;
    for (unsigned i = 0; i < std::size(kGameKeys); i++) {
        if (keys & (1u << i)) letters += kGameKeys[i].letter;
    }
    return letters.empty() ? "-" : letters;
}

bool ParseKeyLetters(std::string_view word, unsigned& keys) {
    keys = 0;
    if (word == "-") return true;
    for (char c : word) {
        unsigned i = 0;
        while (i < std::size(kGameKeys) && kGameKeys[i].letter != c) i++;
        if (i == std::size(kGameKeys)) return false;
        keys |= 1u << i;
    }
    return !word.empty();
}
