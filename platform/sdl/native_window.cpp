// A window on the screen for each DialogWindow: an SDL window, made, shown and ended
// here (the message loop finds it again from SDL's events).
#include <cstdio>

#include "platform/common/gdi_objects.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/x11_title.h"
#include "platform/view.h"

namespace platform {

void DialogWindow::NativeDeleter::operator()(Native* native) const { delete native; }

DialogWindow::Native::~Native() {
    presenter.Destroy();
    if (sdlWindow) SDL_DestroyWindow(sdlWindow);
}

bool DialogWindow::CreateNative(PixelSize picture) {
    m_native.reset(new Native(*this));
    Native& n = *m_native;
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (m_template.style & WS_THICKFRAME) flags |= SDL_WINDOW_RESIZABLE;
    n.sdlWindow = SDL_CreateWindow(m_template.caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, picture.w,
                                   picture.h, flags);
    if (!n.sdlWindow) {
        std::fprintf(stderr, "skyraid: cannot create a window: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetWindowData(n.sdlWindow, kWindowDataKey, this);
    if (!n.presenter.Create(n.sdlWindow, picture)) {
        std::fprintf(stderr, "skyraid: cannot draw into a window: %s\n", SDL_GetError());
        return false;
    }
    const ViewOptions& view = GetViewOptions();
    if (IsMain()) n.presenter.SetScaling(view.fit, 0);
    n.SizeForFactor(n.StartFactor());
    if (flags & SDL_WINDOW_RESIZABLE) {
        // Never smaller than the whole picture at 1x: the field is not cut off.
        const double density = n.presenter.PixelsPerPoint();
        SDL_SetWindowMinimumSize(n.sdlWindow, int(picture.w / density + 0.5), int(picture.h / density + 0.5));
    }
    if (m_pOwner && m_pOwner->m_native && m_pOwner->m_native->sdlWindow) {  // centred over the owner
        SDL_Window* owner = m_pOwner->m_native->sdlWindow;
        int ox, oy, ow, oh, w, h;
        SDL_GetWindowPosition(owner, &ox, &oy);
        SDL_GetWindowSize(owner, &ow, &oh);
        SDL_GetWindowSize(n.sdlWindow, &w, &h);
        SDL_SetWindowPosition(n.sdlWindow, ox + (ow - w) / 2, oy + (oh - h) / 2);
        SDL_SetWindowModalFor(n.sdlWindow, owner);
    } else {
        SDL_SetWindowPosition(n.sdlWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        if (view.fullscreen) n.SetFullscreen(true);
    }
    return true;
}

const Pixels& DialogWindow::Canvas() const { return m_native->presenter.Canvas(); }

void DialogWindow::ShowCanvas() { m_native->presenter.Present(); }

void DialogWindow::OnFrameDrawn() {}

void DialogWindow::Show() {
    SDL_ShowWindow(m_native->sdlWindow);
    // SDL may write the title properties again before the window shows: ours go after.
    SetX11WindowName(m_native->sdlWindow, SDL_GetWindowTitle(m_native->sdlWindow));
    m_bShown = true;
    Present();
}

void DialogWindow::TakeFocus() {
    SDL_RaiseWindow(m_native->sdlWindow);
    // Without a window manager nobody answers the raise request with the focus.
    SDL_SetWindowInputFocus(m_native->sdlWindow);
}

void DialogWindow::SetIcon(HICON icon) {
    if (!icon) return;
    const Pixels& p = icon->argb.View();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(p.data, p.width, p.height, 32, int(p.pitch * sizeof(Pixel)),
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (s) SDL_SetWindowIcon(m_native->sdlWindow, s);
    SDL_FreeSurface(s);
}

void DialogWindow::SetCaption(const char* text) {
    SDL_SetWindowTitle(m_native->sdlWindow, text);
    SetX11WindowName(m_native->sdlWindow, text);
}

}  // namespace platform
