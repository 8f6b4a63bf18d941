// Saving what was drawn as a PNG picture, for screenshots and bug reports.
#pragma once

#include "platform/win_types.h"

namespace platform {

// Writes the bitmap as an 8-bit RGB PNG file. False when there is nothing to save or the
// file cannot be written.
bool SavePng(HBITMAP bitmap, const char* path);

}  // namespace platform
