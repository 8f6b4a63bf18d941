// Everything the program offers works over SDL.
#include "platform/features.h"

namespace platform {

FeatureSet BackendFeatures() { return FeatureSet::All(); }

}  // namespace platform
