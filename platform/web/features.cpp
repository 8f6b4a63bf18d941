// What the page offers: the field at whole factors or fitted to the page, the browser's
// fullscreen, and gamepads through the Gamepad API. No recording watched in a second copy
// of the program (a page runs one), and no window menu of the system's.
#include "platform/features.h"

namespace platform {

FeatureSet BackendFeatures() {
    return FeatureSet{}.With(Feature::Scale).With(Feature::Fit).With(Feature::Fullscreen).With(Feature::Gamepad);
}

}  // namespace platform
