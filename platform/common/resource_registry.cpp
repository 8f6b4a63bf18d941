#include "platform/resources.h"

#include <vector>

namespace platform {
namespace {

std::vector<EmbeddedResource>& Registry() {
    static std::vector<EmbeddedResource> resources;
    return resources;
}

}  // namespace

bool RegisterResource(const EmbeddedResource& resource) {
    Registry().push_back(resource);
    return true;
}

const EmbeddedResource* FindResource(unsigned id) {
    for (const EmbeddedResource& r : Registry()) {
        if (r.id == id) return &r;
    }
    return nullptr;
}

}  // namespace platform
