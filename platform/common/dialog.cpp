// What the application object and the dialogs do the same on every system: the routing
// of a window's messages to the handlers, and the handlers' default behaviour.
#include "platform/dialog.h"

#include <cstdio>
#include <vector>

#include "platform/common/backend.h"
#include "platform/resources.h"
#include "platform/settings.h"

namespace {
CWinApp* g_pApp = nullptr;
std::vector<CDialogEx*> g_modalDialogs;  // innermost last
}  // namespace

namespace platform {

CDialogEx* InnermostDialog() { return g_modalDialogs.empty() ? nullptr : g_modalDialogs.back(); }
const std::vector<CDialogEx*>& ModalDialogs() { return g_modalDialogs; }

}  // namespace platform

int AfxWinMain() {
    CWinApp* app = AfxGetApp();
    if (!app) return 1;
    int status;
    {
        const std::unique_ptr<platform::SoundBackend> sound = platform::StartBackend();
        platform::SoundBackend* previous = platform::SetSoundBackend(sound.get());
        // A dialog-based program does all its work inside InitInstance, which then
        // returns false; there is no message loop of its own to run either way.
        app->InitInstance();
        status = app->ExitInstance();
        platform::SetSoundBackend(previous);
        platform::FinishSettingsWrites();
    }
    platform::StopBackend();
    return status;
}

INT_PTR CDialogEx::DoModal() {
    if (m_pWindow) return -1;
    // With no parent, the dialog running now (the main window) owns the new one.
    CDialogEx* owner = m_pParent ? m_pParent : platform::InnermostDialog();
    m_bEnded = false;
    m_nResult = IDCANCEL;
    g_modalDialogs.push_back(this);
    const INT_PTR result = RunModal(owner);
    g_modalDialogs.pop_back();
    if (result == -1) std::fprintf(stderr, "skyraid: dialog %u cannot be shown\n", m_nTemplateId);
    return result;
}

CWinApp::CWinApp() { g_pApp = this; }

CWinApp::~CWinApp() {
    if (g_pApp == this) g_pApp = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return m_nExitCode; }

HICON CWinApp::LoadIcon(UINT id) const {
    return LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
}

CWinApp* AfxGetApp() { return g_pApp; }

UINT_PTR CDialogEx::SetTickTimer(UINT_PTR id, UINT elapseMs) {
    return ::SetTickTimer(GetPlatformWindow(), id, elapseMs);
}

BOOL CDialogEx::KillTickTimer(UINT_PTR id) { return ::KillTickTimer(GetPlatformWindow(), id); }

LRESULT CDialogEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const Message saved = m_current;
    m_current = {message, wParam, lParam};
    LRESULT result = 0;
    switch (message) {
        case WM_INITDIALOG: result = OnInitDialog(); break;
        case WM_PAINT: OnPaint(); break;
        case WM_TIMER: OnTimer(UINT_PTR(wParam)); break;
        case WM_SYSCOMMAND: OnSysCommand(UINT(wParam), lParam); break;
        case WM_KEYDOWN: OnKeyDown(UINT(wParam), LOWORD(std::uintptr_t(lParam)), HIWORD(std::uintptr_t(lParam))); break;
        case WM_KEYUP: OnKeyUp(UINT(wParam), LOWORD(std::uintptr_t(lParam)), HIWORD(std::uintptr_t(lParam))); break;
        case WM_INPUT_DEVICE_CHANGE: OnInputDeviceChange(static_cast<unsigned short>(wParam)); break;
        case WM_COMMAND: {
            // A command runs only if its state says it is enabled; the test records
            // nothing but that.
            const UINT id = LOWORD(wParam);
            CCmdUI test(id, nullptr);
            OnUpdateCommand(id, &test);
            if (test.IsEnabled()) OnCommand(id);
            break;
        }
        case WM_INITMENUPOPUP: {
            // The items of a drop-down of the menu bar take their text and look from
            // their command states; the system menu is left alone.
            auto* popup = reinterpret_cast<CMenu*>(wParam);
            if (popup && !HIWORD(lParam)) {
                for (int i = 0; i < popup->GetMenuItemCount(); i++) {
                    CMenu::Item& item = popup->GetItem(i);
                    if (item.IsSeparator() || item.popup) continue;
                    // Each showing starts from enabled, as the test before a command
                    // does: a state that only ever says "disabled" must not grey the
                    // item for good.
                    CCmdUI state(item.id, &item);
                    state.Enable(TRUE);
                    OnUpdateCommand(item.id, &state);
                }
            }
            break;
        }
        default: result = DefWindowProc(message, wParam, lParam); break;
    }
    m_current = saved;
    return result;
}

LRESULT CDialogEx::Default() { return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam); }

BOOL CDialogEx::OnInitDialog() { return TRUE; }

void CDialogEx::OnOK() { EndDialog(IDOK); }

void CDialogEx::OnCancel() { EndDialog(IDCANCEL); }

void CDialogEx::OnPaint() { Default(); }

void CDialogEx::OnTimer(UINT_PTR) { Default(); }

void CDialogEx::OnSysCommand(UINT, LPARAM) { Default(); }

void CDialogEx::OnKeyDown(UINT, UINT, UINT) { Default(); }

void CDialogEx::OnKeyUp(UINT, UINT, UINT) { Default(); }

void CDialogEx::OnInputDeviceChange(unsigned short) { Default(); }

BOOL CDialogEx::OnCommand(UINT id) {
    switch (id) {
        case IDOK: OnOK(); return TRUE;
        case IDCANCEL: OnCancel(); return TRUE;
        default: return FALSE;
    }
}

BOOL CDialogEx::OnUpdateCommand(UINT, CCmdUI*) { return FALSE; }
