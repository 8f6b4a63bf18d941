// How the main window shows its picture (the menu bar and the client area, drawn at
// their own size in pixels): scaled by a whole factor, with nearest-neighbour pixels, or
// as large as the window allows keeping its shape; in a window or over the whole screen.
// The program says how at start-up; the player changes it with keys (Ctrl+Plus,
// Ctrl+Minus, F11, Alt+Enter), and the program hears of each change to keep it.
#pragma once

#include <functional>

namespace platform {

constexpr int kLargestScale = 16;

struct ViewOptions {
    int scale = 0;            // the whole factor; 0: the largest whose window fits the screen
    bool fit = false;         // as large as fits, at any factor, keeping the shape
    bool fullscreen = false;  // the whole screen, black around the picture
};

enum class ViewChange { Scale, Fullscreen };

// Before the main window is made.
void SetViewOptions(const ViewOptions& options);
const ViewOptions& GetViewOptions();
// Called when the player changes the view: `what` changed, `options` is the new whole.
void SetViewChangeHandler(std::function<void(ViewChange what, const ViewOptions& options)> handler);
// Records a change made by the player and passes it on (the window backends call it).
void ChangeView(ViewChange what, const ViewOptions& options);

}  // namespace platform
