// What every backend offers: everything, pads only where the system can read them and the
// network only where the build has a way to it.
#include "platform/features.h"

#include "platform/common/backend.h"
#include "platform/network.h"

namespace platform {

FeatureSet BackendFeatures() {
    FeatureSet features = FeatureSet::All();
    if (!GamepadsAvailable()) features = features.Without(Feature::Gamepad);
    if (!NetworkAvailable()) features = features.Without(Feature::Network);
    return features;
}

}  // namespace platform
