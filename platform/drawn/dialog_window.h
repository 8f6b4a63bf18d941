// The window behind a dialog where the system draws none of it (SDL, the browser): its
// client area, in the picture the backend shows while the window shows, shown whole
// (with the menu bar and an open menu over it), its timers, its menus, its push buttons,
// and the dialog manager's rules for keys, mouse and gamepad. The backend gives it a
// window on the screen (DialogWindow::Native, defined by each backend) and feeds it
// input, already in the terms below.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/drawn/menu_view.h"
#include "platform/common/pixels.h"
#include "platform/common/view_layout.h"
#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/templates.h"
#include "platform/window.h"

class CDialogEx;

namespace platform {

enum class PadKey;

// Modifier keys held with a key.
constexpr int kShiftKey = 1;
constexpr int kCtrlKey = 2;
constexpr int kAltKey = 4;

enum class MouseButton { Left, Right };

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
    void SetIcon(HICON icon);
    CMenu* SystemMenu() { return &m_systemMenu; }
    RECT ClientRect() const;
    // A dialog's default painting: its controls, then the screen brought up to date.
    void PaintDefault();
    // A big word, and a line below it, drawn over the field into every frame shown
    // until it is taken away again (word null), which puts back what lay under it.
    void SetBanner(const char* word, const char* detail);
    void SetCaption(const char* text);
    // Control `id` shows `text` from now on, in place of its template's.
    void SetItemText(int id, const char* text);
    // Off: the client area is drawn into but not shown until it is on again.
    void SetRedraw(bool redraw);
    void MoveToCorner();

    HDC GetDC() override;
    // Gives the surface back and shows the client area: the window shows each frame
    // whole, once it has been drawn.
    int ReleaseDC(HDC hdc) override;
    UINT_PTR SetTickTimer(UINT_PTR id, UINT elapseMs) override;
    BOOL KillTickTimer(UINT_PTR id) override;
    void OnTimerTick(UINT_PTR id) { Send(WM_TIMER, id); }

    // Input, as the backend hears it. Keys are virtual-key codes (keyboard.h) with
    // kShiftKey, kCtrlKey and kAltKey; mouse positions are pixels of the picture the
    // window shows (the menu bar's top-left is 0, 0).
    void OnKeyDown(int key, int modifiers, bool repeat);
    void OnKeyUp(int key);
    void OnMouseButton(Point at, MouseButton button, bool down);
    void OnMouseMotion(Point at);
    void OnPadKey(PadKey key, bool down);
    void OnExposed() { Send(WM_PAINT); }
    void OnResized();
    void OnFocusGained();
    void OnFocusLost();
    void OnCloseAsked();

    // The windows of the modal dialogs (ModalDialogs(), common/backend.h), innermost
    // last: the one list of the open windows.
    static std::vector<DialogWindow*> OpenWindows();
    // The window that takes input now: the innermost modal one.
    static DialogWindow* Innermost();
    bool IsShown() const { return m_bShown; }
    // Sends a message to every window.
    static void TellAll(UINT message, WPARAM wParam);

    // The window on the screen, the backend's own.
    struct Native;
    struct NativeDeleter {
        void operator()(Native* native) const;  // per backend
    };
    Native& GetNative() { return *m_native; }
    const Native& GetNative() const { return *m_native; }
    // The picture the window draws: its menu bar and client area (per backend). Made
    // with the window at its size and kept until it ends: while the window shows, the
    // client area's pixels are this picture's, below the bar.
    const Pixels& Canvas() const;

private:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    bool IsMain() const { return m_pOwner == nullptr; }
    // Draws the client area with its banner, menu bar and open menu into the picture the
    // backend shows, and shows it.
    void Present();
    // Puts the client area's pixels in the canvas while the window shows them (the frame
    // drawn there is the one shown, copied no more), in m_client while it does not.
    void PlaceClient();
    // Puts back the client area's pixels an open menu was drawn over, before anything
    // draws into the client area or the menu is drawn again.
    void TakeBackUnderMenu();

    // Per backend, with Show, TakeFocus, SetIcon, SetCaption and
    // MoveToCorner: the window on the screen for a picture of `picture` pixels (menu bar
    // included), false with the reason on stderr when it cannot be made.
    bool CreateNative(PixelSize picture);
    void ShowCanvas();
    // A frame drawn through GetDC and ReleaseDC is on the screen.
    void OnFrameDrawn();
    // In the main window: Ctrl+Plus or Ctrl+Minus (step +1 or -1) change the factor,
    // F11 or Alt+Enter (step 0) toggle fullscreen. The menu is closed already.
    void OnViewKey(int step);

    // window_keys.cpp
    void OnMenuKey(int key, int modifiers);

    // window_menus.cpp
    void OpenBarMenu(int index, bool fromKeyboard);
    void OpenSystemMenu(int x, int y, bool fromKeyboard);
    void CloseMenu();
    // Closes the menu and carries out the item (a command or a system command).
    void ChooseMenuItem(int item);

    // The id of the button with the focus, or the default one's.
    int FocusedCommand() const;
    // Moves the focus to the next (+1) or the previous (-1) tab stop, and shows it.
    void MoveFocus(int step);

    CDialogEx* m_pDialog;
    const DialogTemplate& m_template;
    // The controls as shown: the template's, with the texts SetItemText changed.
    std::vector<DialogItemTemplate> m_items;
    std::vector<std::pair<int, std::string>> m_itemTexts;
    DialogWindow* m_pOwner;
    std::unique_ptr<Native, NativeDeleter> m_native;
    OwnedPixels m_client;  // the client area while the window does not show it
    Pixels m_clientView;   // the client area's pixels: in the canvas or in m_client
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
    bool m_bBannerDrawn = false;  // the client area shows it now
    OwnedPixels m_underBanner;    // the client area as it was without it
    bool m_bMenuDrawn = false;    // an open menu lies over the client area in the canvas
    OwnedPixels m_underMenu;      // the canvas under it, at m_underMenuAt
    Point m_underMenuAt;
};

// Per backend: the clock the timers run on, in milliseconds.
std::uint64_t WindowClock();
// Per backend: one round of the message loop: waits, without spinning, for input or for
// the next timer deadline, then hands out all the input and every timer tick due. It
// stops handing out as soon as `done` says so.
void PumpMessages(const std::function<bool()>& done);
// The end of a round of PumpMessages, once the input is handed out (as timer messages
// come on Windows): each timer due at `now` ticks once in its window, earliest first,
// until `stop` says so.
void SendDueTicks(std::uint64_t now, const std::function<bool()>& stop);
// True once the program has been asked to end (a signal, the session ending).
bool QuitRequested();

}  // namespace platform
