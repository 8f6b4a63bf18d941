// The network of a build without one: no request leaves, and the program offers no hall.
#include "platform/network.h"

namespace platform {

HttpAnswer SendHttpRequest(const HttpRequest&, const std::function<bool()>&) {
    HttpAnswer answer;
    answer.error = "this build has no network";
    return answer;
}

bool NetworkAvailable() { return false; }

}  // namespace platform
