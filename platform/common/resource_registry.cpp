#include "platform/resources.h"

#include <vector>

#include "platform/common/language_pick.h"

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
    return FindInLanguage(Registry(), [id](const EmbeddedResource& r) { return r.id == id; },
                          [](const EmbeddedResource& r) { return r.language; });
}

}  // namespace platform
