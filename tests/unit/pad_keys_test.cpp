// What a pad's buttons and left stick mean, as XInput reports them, and the lines of
// the file of pad readings that stands in for XInput in tests.
#include <gtest/gtest.h>

#include <string>

#include "platform/common/pad_keys.h"

namespace {

using platform::PadKey;
using platform::PadReading;

// The pad keys down, as letters: L R U D A B M S K (Back).
std::string Held(const platform::PadKeys& keys) {
    static constexpr char kLetters[] = "LRUDABMSK";
    std::string held;
    for (std::size_t k = 0; k < keys.size(); k++) {
        if (keys[k]) held += kLetters[k];
    }
    return held;
}

TEST(PadKeys, ButtonsAndTheStickPastItsDeadZoneMakeTheSameKeysOnEveryBackend) {
    struct Case {
        PadReading reading;
        const char* held;
    };
    const Case cases[] = {
        {{0, 0, 0}, ""},
        {{0x0004, 0, 0}, "L"},          // d-pad left
        {{0x0008, 0, 0}, "R"},
        {{0x0001 | 0x0002, 0, 0}, "UD"},
        {{0, -8193, 0}, "L"},           // the stick just past a quarter of its travel
        {{0, -8192, 0}, ""},            // and just inside it
        {{0, 8193, 0}, "R"},
        {{0, 0, 8193}, "U"},            // XInput's y grows upwards
        {{0, 0, -32768}, "D"},
        {{0x0004, 32767, 0}, "LR"},     // d-pad and stick at odds: both held
        {{0x1000, 0, 0}, "A"},
        {{0x2000, 0, 0}, "B"},
        {{0x4000, 0, 0}, "M"},          // X
        {{0x8000, 0, 0}, "M"},          // Y
        {{0x0010, 0, 0}, "S"},          // Start
        {{0x0020, 0, 0}, "K"},          // Back
        {{0x0100 | 0x0200 | 0x0040, 0, 0}, ""},  // shoulders and stick buttons mean nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reading.buttons);
        EXPECT_EQ(Held(platform::PadKeysOf(c.reading)), c.held);
    }
    // The keys a pad key stands for, in the field and in a menu.
    EXPECT_EQ(platform::PadGameKey(PadKey::A), 0x20);
    EXPECT_EQ(platform::PadGameKey(PadKey::Magic), 'S');
    EXPECT_EQ(platform::PadGameKey(PadKey::Start), 0);
    EXPECT_EQ(platform::PadMenuKey(PadKey::Back), 0x1B);
}

TEST(PadKeys, ReadingLinesGiveAPadOrNone) {
    struct Case {
        const char* line;
        std::optional<PadReading> reading;
    };
    const Case cases[] = {
        {"0x1010 0 0", PadReading{0x1010, 0, 0}},
        {"16 -32768 32767\r", PadReading{16, -32768, 32767}},
        {"  0x8000\t1 -1 ", PadReading{0x8000, 1, -1}},
        {"-", std::nullopt},
        {"", std::nullopt},
        {"0x10 0", std::nullopt},
        {"0x10 0 0 7", std::nullopt},
        {"-1 0 0", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(platform::ParsePadReading(c.line), c.reading);
    }
}

}  // namespace
