// A known harmless X error that must not end the program.
#pragma once

namespace platform {

// SDL wakes a thread waiting for events by sending an event to a window over a second
// connection to the X server. The server may read that request only after the window
// has been destroyed over the first connection (the About box closing, the main window
// at exit); it then reports BadWindow, and Xlib's default error handler ends the
// program with status 1. This installs, before SDL starts, a handler that lets that
// one error pass and treats every other error as Xlib does. Nothing happens where the
// program is not built for X11.
void TolerateLateWakeups();

}  // namespace platform
