#include "platform/sdl/x11_errors.h"

#ifdef SKYRAID_HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace platform {
namespace {

XErrorHandler g_xlibHandler = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return g_xlibHandler ? g_xlibHandler(display, error) : 0;
}

}  // namespace

void TolerateLateWakeups() {
    if (g_xlibHandler) return;
    // Setting a handler returns the one in place: Xlib's own, which prints and exits.
    g_xlibHandler = XSetErrorHandler(OnXError);
}

}  // namespace platform

#else

namespace platform {
void TolerateLateWakeups() {}
}  // namespace platform

#endif
