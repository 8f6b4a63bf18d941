// The SDL window behind a dialog: its client area held in a surface of its own and
// copied to the screen whole (with the menu bar and an open menu over it), its timers,
// its menus, and the translation of SDL's events into the messages the dialog handles.
// Only platform/sdl/ sees this header (it includes SDL).
#pragma once

#include <SDL.h>

#include <functional>

#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/sdl/menu_view.h"
#include "platform/templates.h"
#include "platform/window.h"

class CDialogEx;

namespace platform {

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

    HDC GetDC() override;
    // Gives the surface back and copies the client area to the screen: the window
    // shows each frame whole, once it has been drawn.
    int ReleaseDC(HDC hdc) override;
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs) override;
    BOOL KillTimer(UINT_PTR id) override;

private:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void Present();
    void ResizeClient(int width, int height);
    void OnWindowEvent(const SDL_WindowEvent& event);
    void OnKeyDown(const SDL_KeyboardEvent& event);
    void OnMenuKey(SDL_Keycode key, Uint16 modifiers);
    void OnMouseButton(const SDL_MouseButtonEvent& event);
    void OnMouseMotion(const SDL_MouseMotionEvent& event);
    void OpenBarMenu(int index, bool fromKeyboard);
    void OpenSystemMenu(int x, int y, bool fromKeyboard);
    void CloseMenu();
    // Closes the menu and carries out the item (a command or a system command).
    void ChooseMenuItem(int item);
    // The id of the default push button, or IDOK.
    int DefaultCommand() const;
    SDL_Rect ControlRect(const DialogItemTemplate& item) const;

    CDialogEx* m_pDialog;
    const DialogTemplate& m_template;
    DialogWindow* m_pOwner;
    SDL_Window* m_pWindow = nullptr;
    SDL_Surface* m_pClient = nullptr;  // the client area, below the menu bar
    CMenu m_menuBar;
    CMenu m_systemMenu;
    MenuView m_menuView;
    bool m_bShown = false;
    bool m_bEnabled = true;
    int m_nPressedButton = 0;  // the push button under a mouse press, or 0
};

// One round of the message loop: waits, without spinning, for an event or for the
// next timer deadline, then dispatches every pending event and every timer tick due.
// It stops dispatching as soon as `done` says so.
void PumpMessages(const std::function<bool()>& done);
// True once the program has been asked to end (a signal, or the session ending).
bool QuitRequested();

}  // namespace platform
