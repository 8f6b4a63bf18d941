// What every backend offers: everything, pads only where the system can read them.
#include "platform/features.h"

#include "platform/common/backend.h"

namespace platform {

FeatureSet BackendFeatures() {
    const FeatureSet all = FeatureSet::All();
    return GamepadsAvailable() ? all : all.Without(Feature::Gamepad);
}

}  // namespace platform
