// The windows that are open: each made, shown and ended here, and found again from SDL's events.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "lang/texts.h"
#include "platform/common/timer_queue.h"
#include "platform/common/controls.h"
#include "platform/common/gdi_objects.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/x11_title.h"
#include "platform/view.h"

namespace platform {
namespace {

constexpr const char* kWindowDataKey = "skyraid.window";
// Holds plain pointers and owns none: Create adds a window, the destructor takes it out. Innermost
// relies on the order.
std::vector<DialogWindow*> g_windows;  // in the order they were made: modal ones last

}  // namespace

DialogWindow::DialogWindow(CDialogEx* dialog, const DialogTemplate& dialogTemplate, DialogWindow* owner)
    : m_pDialog(dialog), m_template(dialogTemplate), m_pOwner(owner) {}

// Also cleans up after a Create that failed halfway. The window leaves the list first, so that
// Innermost and TellAll no longer find it, and the presenter goes before the SDL window it was
// created on.
DialogWindow::~DialogWindow() {
    g_windows.erase(std::remove(g_windows.begin(), g_windows.end(), this), g_windows.end());
    Timers().KillAll(this);
    m_presenter.Destroy();
    if (m_pWindow) SDL_DestroyWindow(m_pWindow);
}

bool DialogWindow::Create() {
    // The bar has to be set before BarHeight is asked for below, as the picture is the client area
    // plus the bar.
    if (m_template.menu && m_menuBar.LoadMenu(m_template.menu)) m_menuView.SetBar(&m_menuBar);
    // What the system menu holds before the dialog adds to it.
    m_systemMenu.AppendMenu(MF_STRING, SC_CLOSE, UI_TEXT(CLOSE_ITEM));

    const int width = DialogUnitsToPixelsX(m_template.cx);
    const int height = DialogUnitsToPixelsY(m_template.cy);
    const PixelSize picture{width, height + m_menuView.BarHeight()};
    // Hidden until Show, so that the sizing and moving below is not seen.
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (m_template.style & WS_THICKFRAME) flags |= SDL_WINDOW_RESIZABLE;
    m_pWindow = SDL_CreateWindow(m_template.caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, picture.w,
                                 picture.h, flags);
    if (!m_pWindow) {
        std::fprintf(stderr, "skyraid: cannot create a window: %s\n", SDL_GetError());
        return false;
    }
    // FromEvent reads this pointer back to get from an SDL window to its DialogWindow.
    SDL_SetWindowData(m_pWindow, kWindowDataKey, this);
    g_windows.push_back(this);
    if (!m_presenter.Create(m_pWindow, picture)) {
        std::fprintf(stderr, "skyraid: cannot draw into a window: %s\n", SDL_GetError());
        return false;
    }
    const ViewOptions& view = GetViewOptions();
    if (IsMain()) m_presenter.SetScaling(view.fit, 0);
    // Needs the presenter created above, which supplies the picture size and the pixel density.
    SizeForFactor(StartFactor());
    if (flags & SDL_WINDOW_RESIZABLE) {
        // Never smaller than the whole picture at 1x: the field is not cut off.
        const double density = m_presenter.PixelsPerPoint();
        SDL_SetWindowMinimumSize(m_pWindow, int(picture.w / density + 0.5), int(picture.h / density + 0.5));
    }
    if (m_pOwner && m_pOwner->m_pWindow) {  // centred over the owner
        int ox, oy, ow, oh, w, h;
        SDL_GetWindowPosition(m_pOwner->m_pWindow, &ox, &oy);
        SDL_GetWindowSize(m_pOwner->m_pWindow, &ow, &oh);
        SDL_GetWindowSize(m_pWindow, &w, &h);
        // Uses the size after scaling. An owner at 100, 800 wide, with a dialog 300 wide gives 100
        // + 250 = 350.
        SDL_SetWindowPosition(m_pWindow, ox + (ow - w) / 2, oy + (oh - h) / 2);
        SDL_SetWindowModalFor(m_pWindow, m_pOwner->m_pWindow);
    } else {
        // Centred again, because the size has changed since the window was created.
        SDL_SetWindowPosition(m_pWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        // Comes after the sizing, so that the size SetFullscreen saves is the one to go back to.
        if (view.fullscreen) SetFullscreen(true);
    }
    // The client surface has the unscaled size without the menu bar; scaling is left to the
    // presenter.
    m_client.Resize(width, height);
    FillBox(m_client.View(), {0, 0, m_client.Width(), m_client.Height()}, kDialogColor);
    m_nFocus = FirstFocus(m_template.items);
    return true;
}

void DialogWindow::Show() {
    SDL_ShowWindow(m_pWindow);
    // SDL may write the title properties again before the window shows: ours go after.
    SetX11WindowName(m_pWindow, SDL_GetWindowTitle(m_pWindow));
    m_bShown = true;
    Present();
}

void DialogWindow::TakeFocus() {
    SDL_RaiseWindow(m_pWindow);
    // Without a window manager nobody answers the raise request with the focus.
    SDL_SetWindowInputFocus(m_pWindow);
}

void DialogWindow::Enable(bool enabled) {
    m_bEnabled = enabled;
    if (!enabled) {
        // A disabled window passes no keys to its menu, so a menu left open could not be worked
        // from the keyboard. The pressed button is let go for the same reason: it must not still
        // count as held when the window is enabled again.
        CloseMenu();
        m_nPressedButton = 0;
    }
}

bool DialogWindow::IsMinimized() const {
    return (SDL_GetWindowFlags(m_pWindow) & SDL_WINDOW_MINIMIZED) != 0;
}

void DialogWindow::SetIcon(HICON icon) {
    if (!icon) return;
    const Pixels& p = icon->argb.View();
    // The surface borrows the icon's pixels without copying them, and SDL wants the pitch in bytes
    // where ours counts pixels. SDL_SetWindowIcon makes its own copy, so the surface can be freed
    // at once.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(p.data, p.width, p.height, 32, int(p.pitch * sizeof(Pixel)),
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (s) SDL_SetWindowIcon(m_pWindow, s);
    SDL_FreeSurface(s);
}

void DialogWindow::SetCaption(const char* text) {
    SDL_SetWindowTitle(m_pWindow, text);
    SetX11WindowName(m_pWindow, text);
}

// Each kind of event keeps its window ID in a different member, so the type decides where to read
// it. Other kinds, the mouse wheel among them, give null, as does an ID whose window no longer
// exists.
DialogWindow* DialogWindow::FromEvent(const SDL_Event& event) {
    Uint32 id = 0;
    switch (event.type) {
        case SDL_WINDOWEVENT: id = event.window.windowID; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: id = event.key.windowID; break;
        case SDL_MOUSEMOTION: id = event.motion.windowID; break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: id = event.button.windowID; break;
        default: return nullptr;
    }
    SDL_Window* window = SDL_GetWindowFromID(id);
    return window ? static_cast<DialogWindow*>(SDL_GetWindowData(window, kWindowDataKey)) : nullptr;
}

// The window made last, which is the modal dialog on top when one is open. OnKeyDown sends it the
// Esc that reached a disabled window.
DialogWindow* DialogWindow::Innermost() { return g_windows.empty() ? nullptr : g_windows.back(); }

void DialogWindow::TellAll(UINT message, WPARAM wParam) {
    const std::vector<DialogWindow*> windows = g_windows;  // a message may close one
    for (DialogWindow* window : windows) {
        // Looked up in the live list before each send, since the copy may hold a pointer to a
        // destroyed window. If A's handler destroys B, B is skipped; a window made during the loop
        // is not in the copy and gets no message.
        if (std::find(g_windows.begin(), g_windows.end(), window) != g_windows.end()) window->Send(message, wParam);
    }
}

}  // namespace platform
