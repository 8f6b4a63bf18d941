// How large a window shows its picture: whole factors, fit, fullscreen, its place on screen.
#include <algorithm>

#include "platform/sdl/sdl_window.h"
#include "platform/view.h"

namespace platform {

int DialogWindow::StartFactor() const {
    // A dialog shows at the scale of the window it stands over.
    if (m_pOwner) return m_pOwner->m_presenter.Factor();
    const ViewOptions& view = GetViewOptions();
    const int largest = LargestWindowedFactor();
    return view.scale > 0 && !view.fit ? std::min(view.scale, largest) : largest;
}

int DialogWindow::LargestWindowedFactor() const {
    SDL_Rect usable{};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(m_pWindow));
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return 1;
    const double density = m_presenter.PixelsPerPoint();
    return LargestWholeFactor(m_presenter.PictureSize(), {int(usable.w * density), int(usable.h * density)});
}

void DialogWindow::KeepOnScreen(const std::function<void()>& resize) {
    int x, y, w, h;
    SDL_GetWindowPosition(m_pWindow, &x, &y);
    SDL_GetWindowSize(m_pWindow, &w, &h);
    const int centreX = x + w / 2;
    const int centreY = y + h / 2;
    resize();
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(m_pWindow)), &usable) != 0) return;
    SDL_GetWindowSize(m_pWindow, &w, &h);
    // Round its middle, but inside the screen where it fits.
    x = std::max(usable.x, std::min(centreX - w / 2, usable.x + usable.w - w));
    y = std::max(usable.y, std::min(centreY - h / 2, usable.y + usable.h - h));
    SDL_SetWindowPosition(m_pWindow, x, y);
}

void DialogWindow::SizeForFactor(int factor) {
    const PixelSize picture = m_presenter.PictureSize();
    const double density = m_presenter.PixelsPerPoint();
    SDL_SetWindowSize(m_pWindow, int(picture.w * factor / density + 0.5), int(picture.h * factor / density + 0.5));
}

bool DialogWindow::IsFullscreen() const {
    return (SDL_GetWindowFlags(m_pWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void DialogWindow::SetFullscreen(bool fullscreen) {
    if (fullscreen == IsFullscreen()) return;
    if (fullscreen) {
        SDL_GetWindowSize(m_pWindow, &m_windowedWidth, &m_windowedHeight);
        SDL_SetWindowFullscreen(m_pWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(m_pWindow, 0);
        if (m_windowedWidth > 0) SDL_SetWindowSize(m_pWindow, m_windowedWidth, m_windowedHeight);
    }
    // Over the whole screen, as large as fits; back in the window, as the window allows.
    m_presenter.SetScaling(GetViewOptions().fit, 0);
    Present();
}

void DialogWindow::StepScale(int step) {
    const bool fullscreen = IsFullscreen();
    const int largest = fullscreen ? LargestWholeFactor(m_presenter.PictureSize(), m_presenter.OutputSize())
                                   : LargestWindowedFactor();
    const int before = m_presenter.Factor();
    const int factor = std::clamp(before + step, 1, largest);
    ViewOptions view = GetViewOptions();
    if (factor == before && !view.fit) return;  // already as small, or as large, as can be
    if (fullscreen) {
        m_presenter.SetScaling(false, factor);  // the screen stays; the picture changes
    } else {
        m_presenter.SetScaling(false, 0);
        KeepOnScreen([this, factor] { SizeForFactor(factor); });
    }
    if (view.scale != factor || view.fit) {
        view.scale = factor;
        view.fit = false;
        ChangeView(ViewChange::Scale, view);
    }
    Present();
}

bool DialogWindow::OnViewKey(SDL_Keycode key, Uint16 modifiers) {
    if (!IsMain()) return false;
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    const bool alt = (modifiers & KMOD_ALT) != 0;
    int step = 0;
    if (ctrl && (key == SDLK_PLUS || key == SDLK_EQUALS || key == SDLK_KP_PLUS)) step = +1;
    if (ctrl && (key == SDLK_MINUS || key == SDLK_KP_MINUS)) step = -1;
    const bool toggle = key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER));
    if (!step && !toggle) return false;
    CloseMenu();
    if (step) {
        StepScale(step);
    } else {
        ViewOptions view = GetViewOptions();
        view.fullscreen = !IsFullscreen();
        SetFullscreen(view.fullscreen);
        ChangeView(ViewChange::Fullscreen, view);
    }
    return true;
}

void DialogWindow::MoveToCorner() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(m_pWindow)), &usable) != 0) return;
    SDL_SetWindowPosition(m_pWindow, usable.x, usable.y);
}

}  // namespace platform
