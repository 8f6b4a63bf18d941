// The five keys the game polls, as a replay writes them: E (Enter), L (Left), R (Right),
// F (Space, fire) and S (the magic). Bits of a key mask, in that order.
#pragma once

#include <string>
#include <string_view>

// The keys the game's poll would find down now (held, or tapped since the last poll).
unsigned PolledKeys();
// Sets the key latch so that the game's poll finds exactly these keys down.
void FeedKeys(unsigned keys);

// "-" for none, else the letters in the order above.
std::string KeyLetters(unsigned keys);
// False for anything but "-" or letters from E, L, R, F, S.
bool ParseKeyLetters(std::string_view word, unsigned& keys);
