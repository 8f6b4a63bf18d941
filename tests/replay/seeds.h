// Seeds picked by working the game's draws out with the tests' copy of the generator.
#pragma once

#include "../support/pixels.h"
#include "../support/rand_mirror.h"

// Start-up draws two numbers per star, x first.
inline PixelSet StarsOf(unsigned seed) {
    RandMirror m(seed);
    PixelSet stars;
    for (int i = 0; i < 100; i++) {
        const int x = m.Next() % 600;
        const int y = m.Next() % 450;
        stars.insert({x, y});
    }
    return stars;
}

// True when no alien comes in the first `ticks` frame ticks: with no sprite drawing a
// number, a tick draws its spawn roll and then the stars' twinkle.
inline bool QuietStart(unsigned seed, int ticks) {
    RandMirror m(seed);
    m.Skip(200);
    for (int t = 0; t < ticks; t++) {
        if (m.Next() % 50 == 0) return false;
        m.Twinkle();
    }
    return true;
}

inline unsigned FirstQuietSeed(int ticks) {
    unsigned seed = 1;
    while (!QuietStart(seed, ticks)) seed++;
    return seed;
}
