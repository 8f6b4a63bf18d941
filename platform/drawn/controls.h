// A dialog's controls drawn by us, where the system draws none (SDL, the browser): static
// texts and icons, push buttons with the default one and the focused one marked, and
// where each lies.
#pragma once

#include "platform/common/pixels.h"
#include "platform/templates.h"

namespace platform {

constexpr Pixel kDialogColor = PixelOf(240, 240, 240);  // the plain dialog background

// Where a control lies in its dialog's client area, in pixels.
Box ControlBox(const DialogItemTemplate& item);
// The id of the push button at (x, y) in the client area, or 0.
int ButtonAt(const DialogTemplate& dialog, int x, int y);
// The id of the default push button, or IDOK.
int DefaultCommand(const DialogTemplate& dialog);

// The whole client area: the background, then every control. `focus` is the index of the
// control with the keyboard focus (-1: none), `pressed` the id of the button held down
// by the mouse (0: none).
void PaintControls(const Pixels& client, const DialogTemplate& dialog, int focus, int pressed);

}  // namespace platform
