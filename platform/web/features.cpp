// What the page offers: the field at whole factors or fitted to the page, the browser's
// fullscreen, gamepads through the Gamepad API, the window menu the common window draws,
// and a recording watched in a second copy of the program: the page in a new tab.
#include "platform/features.h"

namespace platform {

FeatureSet BackendFeatures() {
    return FeatureSet{}
        .With(Feature::Scale)
        .With(Feature::Fit)
        .With(Feature::Fullscreen)
        .With(Feature::Gamepad)
        .With(Feature::WindowMenu)
        .With(Feature::Watch);
}

}  // namespace platform
