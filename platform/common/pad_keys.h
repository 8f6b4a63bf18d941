// What a gamepad's buttons and left stick mean to the program, whatever reads them: a
// few pad keys, each down while any pad holds it. The SDL backend reads pads through
// SDL's game controllers, the Windows backend through XInput; both then send the same
// key messages (platform/README.md, the gamepad row).
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

enum class PadKey {
    Left,    // d-pad left, or the left stick pushed left past its dead zone
    Right,   // the same to the right
    Up,
    Down,
    A,       // the bottom face button
    B,       // the right face button
    Magic,   // X or Y
    Start,
    Back,    // Back, Select or View
    Count
};

using PadKeys = std::array<bool, std::size_t(PadKey::Count)>;

// The stick counts as pushed beyond this, a quarter of its travel from the centre.
constexpr int kStickDeadZone = 8192;

// One pad as XInput reports it: its button bits (XINPUT_GAMEPAD_*) and its left stick,
// y growing upwards.
struct PadReading {
    unsigned buttons = 0;
    int stickX = 0;
    int stickY = 0;
    bool operator==(const PadReading&) const = default;
};

PadKeys PadKeysOf(const PadReading& reading);

// Every pad key is down while any pad holds it: `held` becomes what `pads` hold together,
// and `changed` hears of each key that went down or up since.
void CombinePads(const std::vector<PadKeys>& pads, PadKeys& held, const std::function<void(PadKey, bool)>& changed);

// The key message a pad key sends (VK_GAMEPAD_*).
int PadVirtualKey(PadKey key);
// The game key a pad key holds down in the play field (←, →, Space, S), or 0.
int PadGameKey(PadKey key);
// The keyboard key a pad key stands for in an open menu (arrows, Enter, Esc), or 0.
int PadMenuKey(PadKey key);

// A line of a file of pad readings, one line a pad: "-" for no pad, else the button
// bits (decimal, or hexadecimal after 0x) and the stick's x and y, separated by
// blanks. The Windows backend reads such a file instead of XInput when
// SKYRAID_TEST_PADS names one, so that tests can plug, press and unplug pads. Nothing
// for "-"; a line it cannot read counts as no pad.
std::optional<PadReading> ParsePadReading(std::string_view line);

}  // namespace platform
