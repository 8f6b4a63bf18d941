// How large a window shows its picture: whole factors, fit, fullscreen, its place on screen.
#include <algorithm>

#include "platform/common/view_keys.h"
#include "platform/sdl/sdl_window.h"
#include "platform/view.h"

namespace platform {

int DialogWindow::Native::StartFactor() const {
    // A dialog shows at the scale of the window it stands over.
    if (window.m_pOwner) return window.m_pOwner->m_native->presenter.Factor();
    const ViewOptions& view = GetViewOptions();
    const int largest = LargestWindowedFactor();
    // A scale asked for counts only without fit, and never beyond what the display holds: with
    // room for 3, a scale of 5 opens at 3 and a scale of 2 at 2. Zero means the largest.
    return view.scale > 0 && !view.fit ? std::min(view.scale, largest) : largest;
}

int DialogWindow::Native::LargestWindowedFactor() const {
    SDL_Rect usable{};
    // SDL reports a failed lookup as a negative index; the first display stands in then.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(sdlWindow));
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return 1;
    const double density = presenter.PixelsPerPoint();
    // SDL gives the bounds in points, the picture is measured in pixels. At a density of 2,
    // 1440x900 points are 2880x1800 pixels.
    return LargestWholeFactor(presenter.PictureSize(), {int(usable.w * density), int(usable.h * density)});
}

void DialogWindow::Native::KeepOnScreen(const std::function<void()>& resize) {
    int x, y, w, h;
    SDL_GetWindowPosition(sdlWindow, &x, &y);
    SDL_GetWindowSize(sdlWindow, &w, &h);
    const int centreX = x + w / 2;
    const int centreY = y + h / 2;
    // The middle has to be taken before this call, and the size read again after it, since the
    // window may not get exactly the size asked for.
    resize();
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(sdlWindow)), &usable) != 0) return;
    SDL_GetWindowSize(sdlWindow, &w, &h);
    // Round its middle, but inside the screen where it fits.
    x = std::max(usable.x, std::min(centreX - w / 2, usable.x + usable.w - w));
    // The outer max wins when the window is larger than the usable area, so its top left corner
    // stays in view. Across, a middle at 420 and a new width of 1280 give -220, which becomes the
    // left edge of the screen.
    y = std::max(usable.y, std::min(centreY - h / 2, usable.y + usable.h - h));
    SDL_SetWindowPosition(sdlWindow, x, y);
}

void DialogWindow::Native::SizeForFactor(int factor) {
    const PixelSize picture = presenter.PictureSize();
    const double density = presenter.PixelsPerPoint();
    // From pixels to the points SDL sizes windows in, rounded to the nearest: 640 pixels at factor
    // 3 and density 2 make 960 points.
    SDL_SetWindowSize(sdlWindow, int(picture.w * factor / density + 0.5), int(picture.h * factor / density + 0.5));
}

bool DialogWindow::Native::IsFullscreen() const {
    // SDL's desktop fullscreen flag contains the plain fullscreen bit, so the whole mask is
    // compared, not just tested for non-zero.
    return (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void DialogWindow::Native::SetFullscreen(bool fullscreen) {
    // Also protects the saved size: entering twice would otherwise store the size of the screen as
    // the windowed one.
    if (fullscreen == IsFullscreen()) return;
    if (fullscreen) {
        SDL_GetWindowSize(sdlWindow, &windowedWidth, &windowedHeight);
        SDL_SetWindowFullscreen(sdlWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(sdlWindow, 0);
        // Zero until the window has once gone fullscreen from here; then there is no size to
        // restore.
        if (windowedWidth > 0) SDL_SetWindowSize(sdlWindow, windowedWidth, windowedHeight);
    }
    // Over the whole screen, as large as fits; back in the window, as the window allows.
    presenter.SetScaling(GetViewOptions().fit, 0);
    window.Present();
}

ViewStanding DialogWindow::Native::Standing() const {
    // The second value tells whether the picture stands at a fraction: 640 wide shown at 1600
    // leaves 320 over, at 1280 nothing. The last is the largest whole factor, measured against the
    // whole output in fullscreen and the usable display otherwise.
    const PixelSize picture = presenter.PictureSize();
    return {presenter.Factor(), presenter.Placement().w % picture.w != 0,
            IsFullscreen() ? LargestWholeFactor(picture, presenter.OutputSize()) : LargestWindowedFactor()};
}

void DialogWindow::Native::ShowAtFactor(int factor) {
    if (IsFullscreen()) {
        presenter.SetScaling(false, factor);  // the screen stays; the picture changes
    } else {
        presenter.SetScaling(false, 0);
        // KeepOnScreen runs the lambda before it returns, so the captures cannot outlive the
        // window.
        KeepOnScreen([this, factor] { SizeForFactor(factor); });
    }
    window.Present();
}

void DialogWindow::OnViewKey(int step) {
    // Standing is handed over as a function, so it is worked out only if TakeViewKey calls it.
    const ViewKeyAction action = TakeViewKey(step, m_native->IsFullscreen(), [this] { return m_native->Standing(); });
    if (action.kind == ViewKeyAction::Kind::Scale) m_native->ShowAtFactor(action.factor);
    if (action.kind == ViewKeyAction::Kind::Fullscreen) m_native->SetFullscreen(action.options.fullscreen);
}

void DialogWindow::MoveToCorner() {
    SDL_Window* sdlWindow = m_native->sdlWindow;
    SDL_Rect usable{};
    // Without bounds the window stays where it is.
    if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(sdlWindow)), &usable) != 0) return;
    SDL_SetWindowPosition(sdlWindow, usable.x, usable.y);
}

}  // namespace platform
