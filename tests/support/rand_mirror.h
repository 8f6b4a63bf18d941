// The tests' own copy of the run-time library's generator, to work out by hand which
// numbers the game draws and in what order.
#pragma once

class RandMirror {
public:
    explicit RandMirror(unsigned seed) : m_state(seed) {}

    int Next() {
        m_state = m_state * 214013u + 2531011u;
        return int((m_state >> 16) & 0x7FFF);
    }
    void Skip(int count) {
        for (int i = 0; i < count; i++) Next();
    }
    // One twinkle of the star field: a draw per star, and a second one for each star
    // whose first draw is divisible by 50.
    void Twinkle() {
        for (int i = 0; i < 100; i++) {
            if (Next() % 50 == 0) Next();
        }
    }

private:
    unsigned m_state;
};
