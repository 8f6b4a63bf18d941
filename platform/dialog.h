// The application object and modal dialogs, shaped like the class library the program
// was designed around. A dialog is a window built from a dialog template; DoModal
// shows it and runs the message loop until EndDialog. Every message of the window goes
// through the virtual WindowProc, which hands it to the message handlers below; a
// handler's base version gives the message its default processing.
#pragma once

#include <memory>

#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace platform {
// The window behind a dialog, each backend's own: on Windows the bridge to the system's
// dialog manager (win32/system_dialog_window.h), elsewhere the window drawn by us
// (drawn/dialog_window.h).
#ifdef _WIN32
class SystemDialogWindow;
using BackendDialogWindow = SystemDialogWindow;
#else
class DialogWindow;
using BackendDialogWindow = DialogWindow;
#endif
}

#if !SKYRAID_WIN32_FROM_SYSTEM
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_ICONWARNING = 0x0030;
#endif  // !SKYRAID_WIN32_FROM_SYSTEM

class CDialogEx;

class CWinApp {
public:
    // There is one application object, a global; constructing it makes it the one.
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // The program's start-up; it returns false to end the program at once, which is
    // how a dialog-based program ends once its dialog has closed.
    virtual BOOL InitInstance();
    // The program's exit status.
    virtual int ExitInstance();

    HICON LoadIcon(UINT id) const;

    int m_nExitCode = 0;  // non-zero when the start-up failed
};

CWinApp* AfxGetApp();
// Runs the application object: its InitInstance, then ExitInstance. Returns the exit
// status. Sound playback is ready from the start and closed at the end.
int AfxWinMain();
// Starts the display and the window system. False, after a line on stderr saying why,
// when there is no display to show windows on.
BOOL AfxInitDisplay();
// Shows a message box captioned with the program's name (UTF-8 text); the text also
// goes to stderr, where it is seen when there is no display to show a box on.
int AfxMessageBox(LPCSTR text, UINT type = MB_OK);

class CDialogEx {
public:
    // The dialog of template `templateId`. With no parent, the dialog running at the
    // moment DoModal is called (the main window) becomes its owner.
    explicit CDialogEx(UINT templateId, CDialogEx* pParent = nullptr);
    virtual ~CDialogEx();
    CDialogEx(const CDialogEx&) = delete;
    CDialogEx& operator=(const CDialogEx&) = delete;

    // Creates the window (WM_CREATE, then WM_INITDIALOG), shows it, and dispatches
    // messages and timer ticks until EndDialog; the owner is disabled meanwhile. The
    // window is destroyed (WM_DESTROY) before the result is returned. -1, with a line
    // on stderr, when the window cannot be made.
    virtual INT_PTR DoModal();
    void EndDialog(int result);

    // The dialog's window as the game knows it; null before DoModal and after it ends.
    PlatformWindow* GetPlatformWindow() const;
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // The window's system menu, shown by a right click on the window or Alt+Space.
    CMenu* GetSystemMenu(BOOL revert);
    HICON SetIcon(HICON icon, BOOL bigIcon);
    // The window's timer (platform/window.h's SetTickTimer).
    UINT_PTR SetTickTimer(UINT_PTR id, UINT elapseMs);
    BOOL KillTickTimer(UINT_PTR id);
    // A word drawn big over the client area, with a line of text below it (UTF-8), in
    // every frame shown until it is taken away (word null).
    void SetBanner(LPCSTR word, LPCSTR detail = nullptr);
    // The window's title (UTF-8), in place of its template's caption.
    void SetCaption(LPCSTR text);
    // The text (UTF-8) of control `id`, in place of its template's, shown at once
    // (Windows' SetDlgItemTextA takes the ANSI code page instead).
    void SetItemText(int id, LPCSTR text);
    // With FALSE, nothing drawn into the window shows until TRUE brings it up to date
    // (as WM_SETREDRAW does): frames can run unseen, as fast as the machine goes.
    void SetRedraw(BOOL redraw);
    // Moves the window to the top-left corner of the screen's usable area, out of the
    // way of a window centred on the screen.
    void MoveToCorner();

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The default processing of a message, and of the message being handled.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Default();

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void OnPaint();
    virtual void OnTimer(UINT_PTR id);
    virtual void OnSysCommand(UINT id, LPARAM lParam);
    // A key of the keyboard or a gamepad button (VK_GAMEPAD_*) going down or up; flags
    // hold KF_REPEAT when it was down already.
    virtual void OnKeyDown(UINT virtualKey, UINT repeatCount, UINT flags);
    virtual void OnKeyUp(UINT virtualKey, UINT repeatCount, UINT flags);
    // An input device came or went (GIDC_ARRIVAL, GIDC_REMOVAL).
    virtual void OnInputDeviceChange(unsigned short state);
    // Runs command `id`; false when the dialog has no handler for it. The base runs
    // OK and Cancel.
    virtual BOOL OnCommand(UINT id);
    // Fills in the state of command `id`; false when the dialog has no state handler
    // for it, which leaves the command enabled.
    virtual BOOL OnUpdateCommand(UINT id, CCmdUI* state);

private:
    friend platform::BackendDialogWindow;
    // The backend's part of DoModal: makes the window, with `owner` (may be null)
    // disabled, runs its messages until EndDialog, destroys it; -1 when it cannot be made.
    INT_PTR RunModal(CDialogEx* owner);
    struct Message {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    UINT m_nTemplateId;
    CDialogEx* m_pParent;
    std::unique_ptr<platform::BackendDialogWindow> m_pWindow;
    bool m_bEnded = false;
    INT_PTR m_nResult = 0;
    Message m_current{};
};
