/*
 * Maps a key with its Ctrl and Alt state to a view step; as 0 means fullscreen, callers must test
 * the optional itself, not its number.
 */
#include "platform/common/view_keys.h"

#include "platform/keyboard.h"

namespace platform {

std::optional<int> ViewStepOf(int virtualKey, bool ctrl, bool alt) {
    if (ctrl && (virtualKey == VK_OEM_PLUS || virtualKey == VK_ADD)) return +1;
    if (ctrl && (virtualKey == VK_OEM_MINUS || virtualKey == VK_SUBTRACT)) return -1;
    if (virtualKey == VK_F11 || (alt && virtualKey == VK_RETURN)) return 0;
    return std::nullopt;
}

}  // namespace platform
