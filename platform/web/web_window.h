// The page's side of a DialogWindow: its picture in memory, drawn onto the one canvas
// (web_window.cpp). Only platform/web/ sees this header.
#pragma once

#include <string>

#include "platform/drawn/dialog_window.h"

namespace platform {

struct DialogWindow::Native {
    explicit Native(DialogWindow& owner) : window(owner) {}

    DialogWindow& window;
    OwnedPixels canvas;   // the window's picture: menu bar and client area
    std::string caption;  // drawn over a dialog; the page's title for the main window
    int factor = 0;       // the whole factor asked for; 0: as large as fits
    int fullFactor = 0;   // the same while fullscreen, which starts as large as fits
};

namespace web {

// Where a window's picture lies on the canvas.
Box WindowBox(const DialogWindow& window);
// Draws every shown window onto the canvas, the main one first, then the dialogs over it.
void ShowScreen();
// The main window's field, once per frame the game draws, for the page's test hooks.
void NoteField(const DialogWindow& window);

}  // namespace web
}  // namespace platform
