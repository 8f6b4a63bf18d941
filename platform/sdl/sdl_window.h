// The SDL window behind a DialogWindow (drawn/dialog_window.h): an SDL window and the
// presenter that shows the window's picture in it, scaled. Only platform/sdl/ sees this
// header (it includes SDL).
#pragma once

#include <SDL.h>

#include <functional>

#include "platform/drawn/dialog_window.h"
#include "platform/common/view_keys.h"
#include "platform/sdl/sdl_presenter.h"

namespace platform {

struct DialogWindow::Native {
    explicit Native(DialogWindow& owner) : window(owner) {}
    ~Native();

    // view_scaling.cpp
    // The whole factor the window opens at.
    int StartFactor() const;
    // Sizes the window to show the picture at `factor`, whole.
    void SizeForFactor(int factor);
    // Runs `resize`, then moves the window so that it keeps its middle where it was, as
    // far as the screen allows.
    void KeepOnScreen(const std::function<void()>& resize);
    // The largest whole factor at which the window fits the usable part of its display.
    int LargestWindowedFactor() const;
    bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);
    // Where the picture stands, for a view key; the picture at whole factor `factor`.
    ViewStanding Standing() const;
    void ShowAtFactor(int factor);

    // message_loop.cpp: one SDL event that belongs to this window.
    void OnEvent(const SDL_Event& event);

    DialogWindow& window;
    SDL_Window* sdlWindow = nullptr;
    SdlPresenter presenter;  // the menu bar and the client area, scaled to the window
    int windowedWidth = 0;   // the window's size before it went fullscreen
    int windowedHeight = 0;
};

// Where an SDL window keeps its DialogWindow (SDL_SetWindowData).
constexpr const char* kWindowDataKey = "skyraid.window";

// The window an event belongs to, if it is one of ours (message_loop.cpp).
DialogWindow* WindowOfEvent(const SDL_Event& event);
// Hands one SDL event to the window or the gamepad it belongs to.
void DispatchEvent(const SDL_Event& event);

}  // namespace platform
