// What the page offers: the field at whole factors or fitted to the page, the browser's
// fullscreen, gamepads through the Gamepad API, and the window menu the common window
// draws. No recording watched in a second copy of the program (a page runs one).
#include "platform/features.h"

namespace platform {

FeatureSet BackendFeatures() {
    return FeatureSet{}
        .With(Feature::Scale)
        .With(Feature::Fit)
        .With(Feature::Fullscreen)
        .With(Feature::Gamepad)
        .With(Feature::WindowMenu);
}

}  // namespace platform
