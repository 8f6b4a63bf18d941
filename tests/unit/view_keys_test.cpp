// The keys that change the view, as every backend reads them.
#include <gtest/gtest.h>

#include "platform/common/view_keys.h"
#include "platform/keyboard.h"

namespace {

TEST(ViewKeys, CtrlPlusAndMinusOnEitherKeyboardF11AndAltEnter) {
    const struct {
        int key;
        bool ctrl;
        bool alt;
        std::optional<int> step;
    } cases[] = {
        {VK_OEM_PLUS, true, false, +1},  // = on the main keyboard, Shift or not
        {VK_ADD, true, false, +1},
        {VK_OEM_MINUS, true, false, -1},
        {VK_SUBTRACT, true, false, -1},
        {VK_OEM_PLUS, false, false, std::nullopt},
        {VK_SUBTRACT, false, false, std::nullopt},
        {VK_F11, false, false, 0},
        {VK_RETURN, false, true, 0},
        {VK_RETURN, false, false, std::nullopt},  // Enter is the game's
        {'M', true, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " ctrl " << c.ctrl << " alt " << c.alt);
        EXPECT_EQ(platform::ViewStepOf(c.key, c.ctrl, c.alt), c.step);
    }
}

}  // namespace
