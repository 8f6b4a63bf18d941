// The view of the run: its options, the player's changes to them, and what a view key
// does, decided here for every backend (view_keys.h).
#include "platform/view.h"

#include "platform/common/view_keys.h"
#include "platform/common/view_layout.h"
#include "platform/keyboard.h"

namespace platform {
namespace {

ViewOptions g_options;
std::function<void(ViewChange, const ViewOptions&)> g_handler;

}  // namespace

// Sets the options without calling the handler, unlike ChangeView.
void SetViewOptions(const ViewOptions& options) { g_options = options; }

const ViewOptions& GetViewOptions() { return g_options; }

void SetViewChangeHandler(std::function<void(ViewChange, const ViewOptions&)> handler) {
    g_handler = std::move(handler);
}

void ChangeView(ViewChange what, const ViewOptions& options) {
    // Stored before the handler runs, so a handler that calls GetViewOptions sees the new options.
    g_options = options;
    if (g_handler) g_handler(what, g_options);
}

std::optional<int> ViewStepOf(int virtualKey, bool ctrl, bool alt) {
    if (ctrl && (virtualKey == VK_OEM_PLUS || virtualKey == VK_ADD)) return +1;
    if (ctrl && (virtualKey == VK_OEM_MINUS || virtualKey == VK_SUBTRACT)) return -1;
    if (virtualKey == VK_F11 || (alt && virtualKey == VK_RETURN)) return 0;
    return std::nullopt;
}

ViewKeyAction DecideViewKey(int step, const ViewOptions& options, bool fullscreen, const ViewStanding& now) {
    ViewKeyAction action;
    action.options = options;
    if (step == 0) {
        action.kind = ViewKeyAction::Kind::Fullscreen;
        // Toggles from the window's actual state, passed in, not from what the options say.
        action.options.fullscreen = !fullscreen;
        action.changed = true;
        return action;
    }
    const int factor = SteppedFactor(now.whole, now.between, step, now.largest);
    // At the limit the key does nothing, except when fitted: between 2 and 3, a step down gives
    // factor 2, equal to `whole`, yet must go on to turn `fit` off.
    if (factor == now.whole && !options.fit) return action;
    action.kind = ViewKeyAction::Kind::Scale;
    action.factor = factor;
    action.options.scale = factor;
    action.options.fit = false;
    // The picture can move with the options unchanged: with scale 3 shown at 2 for lack of room, a
    // step up once 3 fits gives factor 3, already the option's value.
    action.changed = options.scale != factor || options.fit;
    return action;
}

ViewKeyAction TakeViewKey(int step, bool fullscreen, const std::function<ViewStanding()>& standing) {
    const ViewKeyAction action = DecideViewKey(step, GetViewOptions(), fullscreen, step ? standing() : ViewStanding{});
    if (action.changed) {
        // Two cases suffice, as DecideViewKey leaves `changed` false when the kind is Nothing.
        ChangeView(action.kind == ViewKeyAction::Kind::Scale ? ViewChange::Scale : ViewChange::Fullscreen,
                   action.options);
    }
    return action;
}

}  // namespace platform
