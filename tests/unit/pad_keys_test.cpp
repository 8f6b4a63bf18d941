// What a pad's buttons and left stick mean, as XInput reports them, the lines of the
// file of pad readings that stands in for XInput in tests, and what a pad key does in
// a menu, a dialog and the field.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/common/pad_keys.h"
#include "platform/common/pad_window.h"
#include "platform/keyboard.h"

namespace platform {

void PrintTo(const PadStep& step, std::ostream* out) { *out << "{kind " << int(step.kind) << ", key " << step.key << "}"; }

}  // namespace platform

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

TEST(PadWindow, AKeyWorksTheMenuTheDialogOrTheFieldAndLetsGoOfItsGameKeyEverywhere) {
    using platform::PadStep;
    using platform::PadWindowState;
    using K = PadStep::Kind;
    const PadWindowState field{true, false, false};
    const PadWindowState dialog{true, false, true};
    const PadWindowState menu{true, true, false};
    const PadWindowState dialogMenu{true, true, true};  // the window menu of a dialog
    const PadWindowState underModal{false, false, false};
    struct Case {
        const char* what;
        PadKey key;
        bool down;
        PadWindowState window;
        std::vector<PadStep> steps;
    };
    const Case cases[] = {
        // The field: the game's keys held and heard, Back for the menu bar alone.
        {"field left", PadKey::Left, true, field, {{K::HoldGameKey, VK_LEFT}, {K::SendKey, VK_GAMEPAD_DPAD_LEFT}}},
        {"field left up", PadKey::Left, false, field, {{K::ReleaseGameKey, VK_LEFT}, {K::SendKey, VK_GAMEPAD_DPAD_LEFT}}},
        {"field A", PadKey::A, true, field, {{K::HoldGameKey, VK_SPACE}, {K::SendKey, VK_GAMEPAD_A}}},
        {"field magic", PadKey::Magic, true, field, {{K::HoldGameKey, 'S'}, {K::SendKey, VK_GAMEPAD_X}}},
        {"field up", PadKey::Up, true, field, {{K::SendKey, VK_GAMEPAD_DPAD_UP}}},  // no game key
        {"field start", PadKey::Start, true, field, {{K::SendKey, VK_GAMEPAD_MENU}}},
        {"field back", PadKey::Back, true, field, {{K::OpenMenuBar}}},
        {"field back up", PadKey::Back, false, field, {}},
        // A dialog hears every key, and the d-pad, A and B work its buttons; A fires nothing.
        {"dialog up", PadKey::Up, true, dialog, {{K::SendKey, VK_GAMEPAD_DPAD_UP}, {K::FocusPrevious}}},
        {"dialog left", PadKey::Left, true, dialog, {{K::SendKey, VK_GAMEPAD_DPAD_LEFT}, {K::FocusPrevious}}},
        {"dialog down", PadKey::Down, true, dialog, {{K::SendKey, VK_GAMEPAD_DPAD_DOWN}, {K::FocusNext}}},
        {"dialog right", PadKey::Right, true, dialog, {{K::SendKey, VK_GAMEPAD_DPAD_RIGHT}, {K::FocusNext}}},
        {"dialog right up", PadKey::Right, false, dialog, {{K::ReleaseGameKey, VK_RIGHT}, {K::SendKey, VK_GAMEPAD_DPAD_RIGHT}}},
        {"dialog A", PadKey::A, true, dialog, {{K::SendKey, VK_GAMEPAD_A}, {K::Press}}},
        {"dialog start", PadKey::Start, true, dialog, {{K::SendKey, VK_GAMEPAD_MENU}, {K::Press}}},
        {"dialog B", PadKey::B, true, dialog, {{K::SendKey, VK_GAMEPAD_B}, {K::Cancel}}},
        {"dialog back", PadKey::Back, true, dialog, {{K::SendKey, VK_GAMEPAD_VIEW}, {K::Cancel}}},
        {"dialog back up", PadKey::Back, false, dialog, {{K::SendKey, VK_GAMEPAD_VIEW}}},
        {"dialog magic", PadKey::Magic, true, dialog, {{K::SendKey, VK_GAMEPAD_X}}},
        // An open menu takes the presses as its keys; B and Back close it whole.
        {"menu A", PadKey::A, true, menu, {{K::MenuKey, VK_RETURN}}},
        {"menu down", PadKey::Down, true, menu, {{K::MenuKey, VK_DOWN}}},
        {"menu right", PadKey::Right, true, menu, {{K::MenuKey, VK_RIGHT}}},
        {"menu B", PadKey::B, true, menu, {{K::CloseMenu}}},
        {"menu back", PadKey::Back, true, dialogMenu, {{K::CloseMenu}}},
        {"menu start", PadKey::Start, true, menu, {}},
        {"menu up up", PadKey::Up, false, dialogMenu, {}},
        // A game key held as the menu opened is let go of in it.
        {"menu left up", PadKey::Left, false, menu, {{K::ReleaseGameKey, VK_LEFT}}},
        // Under a modal window only the releases count.
        {"modal over A", PadKey::A, true, underModal, {}},
        {"modal over A up", PadKey::A, false, underModal, {{K::ReleaseGameKey, VK_SPACE}}},
        {"modal over back", PadKey::Back, true, underModal, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::DecidePadKey(c.key, c.down, c.window), c.steps);
    }
}

}  // namespace
