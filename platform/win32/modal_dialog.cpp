// Modal dialogs over the system's dialog manager: the dialogs are the program's dialog
// templates (dialog_template.h), run by DialogBoxIndirectParamW, their windows taken
// over as they are made (window_proc.cpp); and CDialogEx's window members.
#include "platform/win32/system_dialog_window.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/common/backend.h"
#include "platform/templates.h"
#include "platform/win32/dialog_template.h"

namespace {

using platform::SystemDialogWindow;
using platform::win32::Widen;

SystemDialogWindow* g_pCreating = nullptr;  // the dialog whose window is being made
HHOOK g_creationHook = nullptr;

// The first window made while a dialog is being created is the dialog itself: it is
// taken over before its first message, so that WindowProc sees WM_CREATE too.
LRESULT CALLBACK WatchCreation(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND && g_pCreating) {
        SystemDialogWindow* window = g_pCreating;
        g_pCreating = nullptr;
        window->Attach(reinterpret_cast<HWND>(wParam));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The dialog procedure proper has nothing to do: SystemDialogWindow::Proc gets there first.
INT_PTR CALLBACK NoDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

}  // namespace

namespace platform {

void SystemDialogWindow::AfterInitDialog() {
    if (g_creationHook) {
        UnhookWindowsHookEx(g_creationHook);
        g_creationHook = nullptr;
    }
    CopySystemMenu();
    // A dialog without controls is a surface the program draws on: a picture of the
    // template's size at the program's fixed base units, whatever the dialog font.
    short cx = 0, cy = 0;
    WORD controls = 1;
    std::vector<WORD> storage;
    if (const void* data = win32::FindTemplate(m_pDialog->m_nTemplateId, storage)) {
        win32::ReadTemplateSize(data, &cx, &cy, &controls);
    }
    if (controls == 0) {
        MakeField({DialogUnitsToPixelsX(cx), DialogUnitsToPixelsY(cy)});
        if (GetWindow(m_hWnd, GW_OWNER) == nullptr && platform::GamepadsAvailable()) {
            ::SetTimer(m_hWnd, kPadTimer, kPadPeriodMs, nullptr);
        }
    } else {
        CentreOnOwner();
    }
}

void SystemDialogWindow::CentreOnOwner() {
    const HWND owner = GetWindow(m_hWnd, GW_OWNER);
    RECT area{}, own{};
    if (owner && IsWindowVisible(owner) && !::IsIconic(owner)) {
        GetWindowRect(owner, &area);
    } else {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        GetMonitorInfoW(MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &info);
        area = info.rcWork;
    }
    GetWindowRect(m_hWnd, &own);
    const int w = own.right - own.left;
    const int h = own.bottom - own.top;
    SetWindowPos(m_hWnd, nullptr, area.left + (area.right - area.left - w) / 2,
                 area.top + (area.bottom - area.top - h) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace platform

CDialogEx::CDialogEx(UINT templateId, CDialogEx* pParent)
    : m_nTemplateId(templateId), m_pParent(pParent) {}

CDialogEx::~CDialogEx() = default;

INT_PTR CDialogEx::RunModal(CDialogEx* owner) {
    std::vector<WORD> storage;
    const void* dialogTemplate = platform::win32::FindTemplate(m_nTemplateId, storage);
    if (!dialogTemplate) return -1;
    const HWND ownerHwnd = owner && owner->m_pWindow ? owner->m_pWindow->m_hWnd : nullptr;
    // A dialog shows at the scale of the field it stands over.
    if (owner && owner->m_pWindow) platform::win32::ScaleTemplate(storage, owner->m_pWindow->Factor());
    m_pWindow = std::make_unique<SystemDialogWindow>(this);

    g_pCreating = m_pWindow.get();
    g_creationHook = SetWindowsHookExW(WH_CBT, WatchCreation, nullptr, GetCurrentThreadId());
    const INT_PTR result =
        DialogBoxIndirectParamW(GetModuleHandleW(nullptr), static_cast<const DLGTEMPLATE*>(dialogTemplate), ownerHwnd,
                                NoDialogProc, 0);
    if (g_creationHook) UnhookWindowsHookEx(g_creationHook);
    g_creationHook = nullptr;
    g_pCreating = nullptr;
    m_pWindow.reset();
    return result;
}

void CDialogEx::EndDialog(int result) {
    m_bEnded = true;
    m_nResult = result;
    if (m_pWindow && m_pWindow->m_hWnd) ::EndDialog(m_pWindow->m_hWnd, result);
}

PlatformWindow* CDialogEx::GetPlatformWindow() const { return m_pWindow.get(); }

LRESULT CDialogEx::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return m_pWindow && m_pWindow->m_hWnd ? SendMessageW(m_pWindow->m_hWnd, message, wParam, lParam) : 0;
}

CMenu* CDialogEx::GetSystemMenu(BOOL) {
    const bool has = m_pWindow && m_pWindow->m_hWnd && ::GetSystemMenu(m_pWindow->m_hWnd, FALSE);
    return has ? &m_pWindow->m_systemMenu : nullptr;
}

HICON CDialogEx::SetIcon(HICON icon, BOOL bigIcon) {
    return reinterpret_cast<HICON>(SendMessage(WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

void CDialogEx::SetBanner(LPCSTR word, LPCSTR detail) {
    if (!m_pWindow || !m_pWindow->m_hWnd) return;
    m_pWindow->SetBanner(word ? Widen(word) : std::wstring(), detail ? Widen(detail) : std::wstring());
}

void CDialogEx::SetCaption(LPCSTR text) {
    if (m_pWindow && m_pWindow->m_hWnd && text) SetWindowTextW(m_pWindow->m_hWnd, Widen(text).c_str());
}

void CDialogEx::SetItemText(int id, LPCSTR text) {
    if (m_pWindow && m_pWindow->m_hWnd && text) SetDlgItemTextW(m_pWindow->m_hWnd, id, Widen(text).c_str());
}

void CDialogEx::SetRedraw(BOOL redraw) {
    if (!m_pWindow || !m_pWindow->m_hWnd) return;
    SendMessageW(m_pWindow->m_hWnd, WM_SETREDRAW, redraw, 0);
    if (redraw) RedrawWindow(m_pWindow->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

void CDialogEx::MoveToCorner() {
    RECT work{};
    if (!m_pWindow || !m_pWindow->m_hWnd || !SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) return;
    SetWindowPos(m_pWindow->m_hWnd, nullptr, work.left, work.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CDialogEx::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return m_pWindow && m_pWindow->m_hWnd ? m_pWindow->CallOriginal(message, wParam, lParam) : 0;
}
