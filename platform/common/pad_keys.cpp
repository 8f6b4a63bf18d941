/*
 * Turns raw pad readings into a small set of pad keys and those keys into virtual keys. A reading,
 * possibly parsed from text by ParsePadReading, goes through PadKeysOf. CombinePads then merges
 * the pads and reports what changed, and the three mapping functions name the key for a message,
 * the game or a menu. Nothing is remembered here: the caller keeps `held` from one CombinePads
 * call to the next.
 */
#include "platform/common/pad_keys.h"

#include <charconv>

#include "platform/keyboard.h"

namespace platform {
namespace {

// XInput's button bits.
constexpr unsigned kDpadUp = 0x0001;
constexpr unsigned kDpadDown = 0x0002;
constexpr unsigned kDpadLeft = 0x0004;
constexpr unsigned kDpadRight = 0x0008;
constexpr unsigned kStart = 0x0010;
constexpr unsigned kBack = 0x0020;
constexpr unsigned kA = 0x1000;
constexpr unsigned kB = 0x2000;
constexpr unsigned kX = 0x4000;
constexpr unsigned kY = 0x8000;

bool& At(PadKeys& keys, PadKey key) { return keys[std::size_t(key)]; }

// The next blank-separated number of `text`, taken off its front.
std::optional<int> TakeNumber(std::string_view& text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    int base = 10;
    // std::from_chars does not accept a 0x prefix, even in base 16, so it is taken off here.
    if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // A number too large for an int fails here, as does a lone "-", which is how the line for no
    // pad yields nothing.
    if (ec != std::errc() || end == text.data()) return std::nullopt;
    text.remove_prefix(std::size_t(end - text.data()));
    return value;
}

}  // namespace

PadKeys PadKeysOf(const PadReading& reading) {
    const auto held = [&](unsigned bits) { return (reading.buttons & bits) != 0; };
    PadKeys keys{};
    // The comparison is strict: -8192 is still centred, -8193 is Left. A diagonal push gives two
    // keys.
    At(keys, PadKey::Left) = held(kDpadLeft) || reading.stickX < -kStickDeadZone;
    At(keys, PadKey::Right) = held(kDpadRight) || reading.stickX > kStickDeadZone;
    At(keys, PadKey::Up) = held(kDpadUp) || reading.stickY > kStickDeadZone;
    At(keys, PadKey::Down) = held(kDpadDown) || reading.stickY < -kStickDeadZone;
    At(keys, PadKey::A) = held(kA);
    At(keys, PadKey::B) = held(kB);
    At(keys, PadKey::Magic) = held(kX | kY);
    At(keys, PadKey::Start) = held(kStart);
    At(keys, PadKey::Back) = held(kBack);
    return keys;
}

int PadVirtualKey(PadKey key) {
    switch (key) {
        case PadKey::Left: return VK_GAMEPAD_DPAD_LEFT;
        case PadKey::Right: return VK_GAMEPAD_DPAD_RIGHT;
        case PadKey::Up: return VK_GAMEPAD_DPAD_UP;
        case PadKey::Down: return VK_GAMEPAD_DPAD_DOWN;
        case PadKey::A: return VK_GAMEPAD_A;
        case PadKey::B: return VK_GAMEPAD_B;
        case PadKey::Magic: return VK_GAMEPAD_X;
        case PadKey::Start: return VK_GAMEPAD_MENU;
        case PadKey::Back: return VK_GAMEPAD_VIEW;
        case PadKey::Count: break;
    }
    return 0;
}

// With two pads holding A, releasing one reports nothing; releasing the second reports A up. An
// empty `pads` releases whatever was held.
void CombinePads(const std::vector<PadKeys>& pads, PadKeys& held, const std::function<void(PadKey, bool)>& changed) {
    PadKeys now{};
    for (const PadKeys& pad : pads) {
        for (std::size_t k = 0; k < now.size(); k++) now[k] = now[k] || pad[k];
    }
    for (std::size_t k = 0; k < now.size(); k++) {
        if (now[k] == held[k]) continue;
        // Stored before the call, so a callback that looks at `held` sees this key's new state,
        // though later keys still have their old one.
        held[k] = now[k];
        changed(PadKey(k), now[k]);
    }
}

int PadGameKey(PadKey key) {
    switch (key) {
        case PadKey::Left: return VK_LEFT;
        case PadKey::Right: return VK_RIGHT;
        case PadKey::A: return VK_SPACE;
        case PadKey::Magic: return 'S';
        default: return 0;
    }
}

int PadMenuKey(PadKey key) {
    switch (key) {
        case PadKey::Left: return VK_LEFT;
        case PadKey::Right: return VK_RIGHT;
        case PadKey::Up: return VK_UP;
        case PadKey::Down: return VK_DOWN;
        case PadKey::A: return VK_RETURN;
        case PadKey::B:
        case PadKey::Back: return VK_ESCAPE;
        default: return 0;
    }
}

std::optional<PadReading> ParsePadReading(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Separate statements fix the order, since each call takes its number off the front of `line`.
    const auto buttons = TakeNumber(line);
    const auto x = TakeNumber(line);
    const auto y = TakeNumber(line);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    // A negative button value would turn into high bits when cast to unsigned. "0x1000 -9000 0"
    // passes and later gives A and Left.
    if (!buttons || !x || !y || !line.empty() || *buttons < 0) return std::nullopt;
    return PadReading{unsigned(*buttons), *x, *y};
}

}  // namespace platform
