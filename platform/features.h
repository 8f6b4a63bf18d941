// What the backend of this build can do beyond showing the game in a window at 1x.
// The program offers only what is there: an option, a key or a button whose backend
// cannot do it is not shown in --help, is refused on the command line, or is left out.
// `skyraid --features` prints the names on one line, for scripts and tests.
#pragma once

#include <cstddef>
#include <iterator>
#include <string>

namespace platform {

enum class Feature : unsigned {
    Scale,       // whole factors: --scale N, Ctrl+Plus / Ctrl+Minus, a resized window centred
    Fit,         // --scale fit: any factor, keeping the shape
    Fullscreen,  // --fullscreen, F11 and Alt+Enter
    Gamepad,     // gamepads, plugged in before or during a game
    WindowMenu,  // the window menu on a right click, Alt+Space and Shift+F10
    Watch,       // a recording played in a second copy of the program
    Network,     // HTTP requests (network.h): the hall of fame
    Count
};

class FeatureSet {
public:
    constexpr FeatureSet() = default;
    static constexpr FeatureSet All() { return FeatureSet((1u << unsigned(Feature::Count)) - 1); }
    constexpr bool Has(Feature f) const { return (m_bits >> unsigned(f)) & 1u; }
    constexpr FeatureSet With(Feature f) const { return FeatureSet(m_bits | 1u << unsigned(f)); }
    constexpr FeatureSet Without(Feature f) const { return FeatureSet(m_bits & ~(1u << unsigned(f))); }
    constexpr bool operator==(const FeatureSet&) const = default;

    // The names, in the order of Feature, separated by single blanks.
    std::string Names() const {
        static constexpr const char* kNames[] = {"scale", "fit", "fullscreen", "gamepad", "window-menu", "watch",
                                                    "network"};
        static_assert(std::size(kNames) == std::size_t(Feature::Count));
        std::string names;
        for (unsigned f = 0; f < unsigned(Feature::Count); f++) {
            if (!Has(Feature(f))) continue;
            if (!names.empty()) names += ' ';
            names += kNames[f];
        }
        return names;
    }

private:
    constexpr explicit FeatureSet(unsigned bits) : m_bits(bits) {}
    unsigned m_bits = 0;
};

// What this build's backend does; known before any window opens (common/features.cpp).
FeatureSet BackendFeatures();
inline bool Supports(Feature f) { return BackendFeatures().Has(f); }

}  // namespace platform
