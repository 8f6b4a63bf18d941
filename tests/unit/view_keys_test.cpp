// The keys that change the view, as every backend reads them, and what each does.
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

TEST(ViewKeys, AStepShowsTheNextWholeFactorAndKeepsItUnlessItCannotGoFurther) {
    using Kind = platform::ViewKeyAction::Kind;
    using platform::ViewOptions;
    const struct {
        int step;
        ViewOptions options;
        bool fullscreen;
        platform::ViewStanding now;
        Kind kind;
        int factor;
        bool changed;
        ViewOptions after;
    } cases[] = {
        // A whole factor, one step either way.
        {+1, {2, false, false}, false, {2, false, 3}, Kind::Scale, 3, true, {3, false, false}},
        {-1, {2, false, false}, false, {2, false, 3}, Kind::Scale, 1, true, {1, false, false}},
        // As large, or as small, as can be: nothing at all.
        {+1, {3, false, false}, false, {3, false, 3}, Kind::Nothing, 0, false, {3, false, false}},
        {-1, {1, false, false}, false, {1, false, 3}, Kind::Nothing, 0, false, {1, false, false}},
        // Started at the largest that fits (scale 0): the step is kept as a factor.
        {-1, {0, false, false}, false, {2, false, 2}, Kind::Scale, 1, true, {1, false, false}},
        // Fitted between 2x and 3x: down to 2x, up to 3x, the fit given up.
        {-1, {0, true, false}, false, {2, true, 3}, Kind::Scale, 2, true, {2, false, false}},
        {+1, {0, true, false}, false, {2, true, 3}, Kind::Scale, 3, true, {3, false, false}},
        // Fitted at exactly the largest: the step cannot go further, yet it ends the fit.
        {+1, {0, true, false}, false, {2, false, 2}, Kind::Scale, 2, true, {2, false, false}},
        // Fullscreen: the factor steps inside the screen, and the options keep fullscreen.
        {+1, {1, false, true}, true, {1, false, 4}, Kind::Scale, 2, true, {2, false, true}},
        // A window shrunk below the factor asked for shows a smaller one: the step is
        // from what shows, and asks again for the factor already kept.
        {+1, {3, false, false}, false, {2, false, 3}, Kind::Scale, 3, false, {3, false, false}},
        // F11 and Alt+Enter: the other way round from what the window is now.
        {0, {2, false, false}, false, {2, false, 3}, Kind::Fullscreen, 0, true, {2, false, true}},
        {0, {2, false, true}, true, {2, false, 3}, Kind::Fullscreen, 0, true, {2, false, false}},
        {0, {0, true, false}, true, {2, true, 3}, Kind::Fullscreen, 0, true, {0, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " from " << c.now.whole << (c.now.between ? "x and more" : "x")
                                        << " of " << c.now.largest << (c.fullscreen ? ", fullscreen" : "")
                                        << "; options " << c.options.scale << (c.options.fit ? " fit" : ""));
        const platform::ViewKeyAction action = platform::DecideViewKey(c.step, c.options, c.fullscreen, c.now);
        EXPECT_EQ(action.kind, c.kind);
        if (c.kind == Kind::Scale) {
            EXPECT_EQ(action.factor, c.factor);
        }
        EXPECT_EQ(action.changed, c.changed);
        EXPECT_EQ(action.options.scale, c.after.scale);
        EXPECT_EQ(action.options.fit, c.after.fit);
        EXPECT_EQ(action.options.fullscreen, c.after.fullscreen);
    }
}

}  // namespace
