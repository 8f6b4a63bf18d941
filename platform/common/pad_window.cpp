#include "platform/common/pad_window.h"

namespace platform {

std::vector<PadStep> DecidePadKey(PadKey key, bool down, const PadWindowState& window) {
    using Kind = PadStep::Kind;
    std::vector<PadStep> steps;
    const int gameKey = PadGameKey(key);
    // A release always reaches the latch, so that no game key is left down whatever
    // opened or closed while it was held.
    if (gameKey && !down) steps.push_back({Kind::ReleaseGameKey, gameKey});
    if (!window.enabled) return steps;
    const bool cancels = key == PadKey::B || key == PadKey::Back;
    if (window.menuOpen) {
        if (!down) return steps;
        // B and Back close the whole menu, bar and all (Esc would leave Windows' bar selected).
        if (cancels) {
            steps.push_back({Kind::CloseMenu});
        } else if (const int menuKey = PadMenuKey(key)) {
            steps.push_back({Kind::MenuKey, menuKey});
        }
        return steps;
    }
    if (window.controls) {
        // The dialog hears the press too, as it hears the keyboard's arrows: one that
        // edits with the d-pad (the hall of fame's name) has no buttons to move among.
        steps.push_back({Kind::SendKey, PadVirtualKey(key)});
        if (!down) return steps;
        if (key == PadKey::Up || key == PadKey::Left) steps.push_back({Kind::FocusPrevious});
        if (key == PadKey::Down || key == PadKey::Right) steps.push_back({Kind::FocusNext});
        if (key == PadKey::A || key == PadKey::Start) steps.push_back({Kind::Press});
        if (cancels) steps.push_back({Kind::Cancel});
        return steps;
    }
    // Back is the menu's alone in the field: the game never hears it.
    if (key == PadKey::Back) {
        if (down) steps.push_back({Kind::OpenMenuBar});
        return steps;
    }
    if (gameKey && down) steps.push_back({Kind::HoldGameKey, gameKey});
    steps.push_back({Kind::SendKey, PadVirtualKey(key)});
    return steps;
}

}  // namespace platform
