// The SDL window behind a dialog: its client area held in a surface of its own and
// shown whole, scaled (with the menu bar and an open menu over it), its timers, its
// menus, and the translation of SDL's events into the messages the dialog handles. The
// main window (the one with no owner) also takes the keys that scale the picture and
// toggle fullscreen; a dialog over it shows at its scale.
// Only platform/sdl/ sees this header (it includes SDL).
#pragma once

#include <SDL.h>

#include <functional>
#include <string>

#include "platform/menu.h"
#include "platform/common/menu_view.h"
#include "platform/common/pixels.h"
#include "platform/messages.h"
#include "platform/sdl/sdl_presenter.h"
#include "platform/templates.h"
#include "platform/window.h"

class CDialogEx;

namespace platform {

enum class PadKey;

class DialogWindow final : public PlatformWindow {
public:
    // The window of `dialog`, built from its template; `owner` is the window it is
    // modal for, if any.
    DialogWindow(CDialogEx* dialog, const DialogTemplate& dialogTemplate, DialogWindow* owner);
    ~DialogWindow() override;
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    // Makes the window, hidden. False, with the reason on stderr, when it cannot.
    bool Create();
    void Show();
    // Raises the window and gives it the keyboard focus.
    void TakeFocus();
    // A disabled window takes no input (a modal dialog is over it).
    void Enable(bool enabled);
    bool IsMinimized() const;
    void SetIcon(HICON icon);
    CMenu* SystemMenu() { return &m_systemMenu; }
    RECT ClientRect() const;
    // A dialog's default painting: its controls, then the screen brought up to date.
    void PaintDefault();

    // Handles one SDL event that belongs to this window.
    void OnEvent(const SDL_Event& event);
    // The window an event belongs to, if it is one of ours.
    static DialogWindow* FromEvent(const SDL_Event& event);
    void OnTimerTick(UINT_PTR id) { Send(WM_TIMER, id); }
    // A gamepad key going down or up (window_pad.cpp).
    void OnPadKey(PadKey key, bool down);
    // The window that takes input now: the innermost modal one.
    static DialogWindow* Innermost();
    // Sends a message to every window.
    static void TellAll(UINT message, WPARAM wParam);
    // A big word, and a line below it, drawn over the field into every frame shown
    // until it is taken away again (word null), which puts back what lay under it.
    void SetBanner(const char* word, const char* detail);
    void SetCaption(const char* text);
    // Off: the client area is drawn into but not shown until it is on again.
    void SetRedraw(bool redraw);
    void MoveToCorner();

    HDC GetDC() override;
    // Gives the surface back and copies the client area to the screen: the window
    // shows each frame whole, once it has been drawn.
    int ReleaseDC(HDC hdc) override;
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs) override;
    BOOL KillTimer(UINT_PTR id) override;

private:
    // message_loop.cpp
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void OnWindowEvent(const SDL_WindowEvent& event);

    // client_area.cpp
    void Present();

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
    bool IsMain() const { return m_pOwner == nullptr; }
    bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);
    void StepScale(int step);
    // Ctrl+Plus, Ctrl+Minus, F11 and Alt+Enter, in the main window. True when it was one.
    bool OnViewKey(SDL_Keycode key, Uint16 modifiers);

    // window_keys.cpp
    void OnKeyDown(const SDL_KeyboardEvent& event);
    void OnKeyUp(const SDL_KeyboardEvent& event);
    void OnMenuKey(SDL_Keycode key, Uint16 modifiers);

    // window_mouse.cpp
    void OnMouseButton(const SDL_MouseButtonEvent& event);
    void OnMouseMotion(const SDL_MouseMotionEvent& event);

    // window_menus.cpp
    void OpenBarMenu(int index, bool fromKeyboard);
    void OpenSystemMenu(int x, int y, bool fromKeyboard);
    void CloseMenu();
    // Closes the menu and carries out the item (a command or a system command).
    void ChooseMenuItem(int item);

    // dialog_controls.cpp
    // The id of the default push button, or IDOK.
    int DefaultCommand() const;
    // The id of the button with the focus, or the default one's.
    int FocusedCommand() const;
    // Moves the focus to the next (+1) or the previous (-1) tab stop, and shows it.
    void MoveFocus(int step);

    CDialogEx* m_pDialog;
    const DialogTemplate& m_template;
    DialogWindow* m_pOwner;
    SDL_Window* m_pWindow = nullptr;
    OwnedPixels m_client;  // the client area, below the menu bar
    SdlPresenter m_presenter;         // the menu bar and the client area, scaled to the window
    int m_windowedWidth = 0;          // the window's size before it went fullscreen
    int m_windowedHeight = 0;
    CMenu m_menuBar;
    CMenu m_systemMenu;
    MenuView m_menuView;
    bool m_bShown = false;
    bool m_bEnabled = true;
    bool m_bRedraw = true;
    int m_nPressedButton = 0;  // the push button under a mouse press, or 0
    int m_nFocus = -1;         // the control with the keyboard focus (an index), or -1
    std::string m_bannerWord;  // empty: no banner
    std::string m_bannerDetail;
    bool m_bBannerDrawn = false;              // the client area shows it now
    OwnedPixels m_underBanner;            // the client area as it was without it
};

// Hands one SDL event to the window or the gamepad it belongs to.
void DispatchEvent(const SDL_Event& event);
// One round of the message loop: waits, without spinning, for an event or for the
// next timer deadline, then dispatches every pending event and every timer tick due.
// It stops dispatching as soon as `done` says so.
void PumpMessages(const std::function<bool()>& done);
// True once the program has been asked to end (a signal, or the session ending).
bool QuitRequested();

}  // namespace platform
