#include "platform/common/backend.h"
#include "platform/program.h"

namespace platform {
namespace {

std::function<void()>& SaveNowHandler() {
    static std::function<void()> handler;
    return handler;
}

}  // namespace

void SetSaveNowHandler(std::function<void()> handler) { SaveNowHandler() = std::move(handler); }

void SaveNow() {
    if (SaveNowHandler()) SaveNowHandler()();
}

}  // namespace platform
