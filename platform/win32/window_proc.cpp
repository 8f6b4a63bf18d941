// The dialog's window taken over from the system: every message passes through
// CDialogEx::WindowProc first, after what only the window does with it (the timers'
// deadlines, the field's painting and size, menus, view keys).
#include "platform/win32/system_dialog_window.h"

#include <windowsx.h>

#include "platform/keyboard.h"
#include "platform/win32/backend.h"
#include "platform/win32/gamepads.h"

namespace platform {
namespace {

// A one-shot timer of the system's that runs the ticks held behind input: it comes only
// once no input or paint waits.
constexpr UINT_PTR kHeldTicksTimer = 0x7AD1;

// Whether input or a paint waits for the thread, which a timer message must not overtake.
bool InputWaits() { return HIWORD(GetQueueStatus(QS_INPUT | QS_PAINT)) != 0; }

}  // namespace

SystemDialogWindow* SystemDialogWindow::Of(CDialogEx* dialog) { return dialog ? dialog->m_pWindow.get() : nullptr; }

UINT_PTR SystemDialogWindow::SetTickTimer(UINT_PTR id, UINT elapseMs) {
    if (!m_hWnd) return 0;
    win32::SetDeadlineTimer(this, m_hWnd, id, elapseMs);
    return id;
}

BOOL SystemDialogWindow::KillTickTimer(UINT_PTR id) { return win32::KillDeadlineTimer(this, id) ? TRUE : FALSE; }

void SystemDialogWindow::Attach(HWND hwnd) {
    m_hWnd = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SystemDialogWindow::Proc)));
}

LRESULT CALLBACK SystemDialogWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* window = reinterpret_cast<SystemDialogWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!window) return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        const WNDPROC original = window->m_original;
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        win32::KillDeadlineTimers(window);
        window->m_hWnd = nullptr;
        return CallWindowProcW(original, hwnd, message, wParam, lParam);
    }
    return window->Dispatch(message, wParam, lParam);
}

LRESULT SystemDialogWindow::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            if (wParam == kPadTimer) {
                win32::PollGamepads();
                return 0;
            }
            if (wParam == kHeldTicksTimer) {
                ::KillTimer(m_hWnd, kHeldTicksTimer);
                for (const UINT_PTR id : win32::TakeHeldDeadlineTicks(this)) Send(WM_TIMER, id, 0);
                return 0;
            }
            if (!win32::DeadlineTickArrived(this, wParam, InputWaits())) {
                ::SetTimer(m_hWnd, kHeldTicksTimer, USER_TIMER_MINIMUM, nullptr);
                return 0;
            }
            break;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // Keys pressed while another window had the focus do not count here, and key
            // releases now go elsewhere: forget every key so that none sticks.
            ResetKeys();
            break;
        case WM_ENTERMENULOOP:
        case WM_EXITMENULOOP:
            // Keys that work a menu do not steer the car.
            win32::SetMenuHasKeyboard(message == WM_ENTERMENULOOP);
            ResetKeys();
            break;
        case WM_INITMENUPOPUP:
            return InitMenuPopup(reinterpret_cast<HMENU>(wParam), lParam);
        case WM_INITDIALOG: {
            const LRESULT result = Send(message, wParam, lParam);
            AfterInitDialog();
            return result;
        }
        case WM_CONTEXTMENU:
            ShowWindowMenu(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return 0;
        case kViewKeyMessage:
            OnViewKey(int(wParam));
            return 0;
        case WM_SYSCHAR:
            // Alt+Enter is the fullscreen key, not a search for a menu's letter.
            if (m_bField && wParam == '\r') return 0;
            break;
        case WM_GETDLGCODE:
            // The field wants the arrows, Tab and Enter as key messages, as every other
            // key: the dialog manager would take them for moves between controls and OK.
            // Esc still cancels.
            if (m_bField) {
                const auto* msg = reinterpret_cast<const MSG*>(lParam);
                const bool enter = msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN;
                return DLGC_WANTARROWS | DLGC_WANTTAB | (enter ? DLGC_WANTMESSAGE : 0);
            }
            // A dialog with no control to move among (the hall of fame's name) edits with
            // the arrows and the letters; Enter and Esc stay OK and Cancel.
            if (!win32::HasTabStop(m_hWnd)) return DLGC_WANTARROWS | DLGC_WANTCHARS;
            break;
        case WM_ERASEBKGND:
            if (!m_bField) break;
            // Black around the field; the field itself is drawn by the frame.
            EraseAround(reinterpret_cast<HDC>(wParam));
            return 1;
        case WM_PAINT:
            if (m_bField) {
                const LRESULT result = Send(message, wParam, lParam);
                if (HDC hdc = ::GetDC(m_hWnd)) {
                    Present(hdc);
                    ::ReleaseDC(m_hWnd, hdc);
                }
                return result;
            }
            break;
        case WM_SIZE:
            if (m_bField) Layout();
            break;
        case WM_DPICHANGED:
            if (m_bField) {
                OnDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
                return 0;
            }
            break;
        default:
            break;
    }
    return Send(message, wParam, lParam);
}

}  // namespace platform
