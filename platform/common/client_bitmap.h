// The client area of a window with no screen: a 32-bit picture in memory, black, that
// needs no display to draw on. Each backend makes it its own way.
#pragma once

#include "platform/win_types.h"

namespace platform {

HBITMAP CreateClientBitmap(int width, int height);

}  // namespace platform
