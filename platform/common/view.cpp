#include "platform/view.h"

namespace platform {
namespace {

ViewOptions g_options;
std::function<void(ViewChange, const ViewOptions&)> g_handler;

}  // namespace

void SetViewOptions(const ViewOptions& options) { g_options = options; }

const ViewOptions& GetViewOptions() { return g_options; }

void SetViewChangeHandler(std::function<void(ViewChange, const ViewOptions&)> handler) {
    g_handler = std::move(handler);
}

void ChangeView(ViewChange what, const ViewOptions& options) {
    g_options = options;
    if (g_handler) g_handler(what, g_options);
}

}  // namespace platform
