// The application object and modal dialogs over the system's own dialog manager: the
// dialogs are the program's dialog templates, run by DialogBoxParamW, and every message
// of their windows passes through CDialogEx::WindowProc first.
#include "platform/win32/backend.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/keyboard.h"
#include "platform/templates.h"
#include "platform/win32/winmm_sound.h"

namespace platform {

// The system's dialog window behind a CDialogEx, as the game knows it.
class DialogWindow : public PlatformWindow {
public:
    explicit DialogWindow(CDialogEx* dialog) : m_pDialog(dialog) {}

    HDC GetDC() override { return ::GetDC(m_hWnd); }
    int ReleaseDC(HDC hdc) override {
        DrawBanner(hdc);  // over every frame shown while it is up
        return ::ReleaseDC(m_hWnd, hdc);
    }
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs) override {
        if (!m_hWnd) return 0;
        win32::SetDeadlineTimer(this, m_hWnd, id, elapseMs);
        return id;
    }
    BOOL KillTimer(UINT_PTR id) override { return win32::KillDeadlineTimer(this, id) ? TRUE : FALSE; }

    void Attach(HWND hwnd);
    // The dialog manager's own processing, as the window had it before it was taken over.
    LRESULT CallOriginal(UINT message, WPARAM wParam, LPARAM lParam) {
        return CallWindowProcW(m_original, m_hWnd, message, wParam, lParam);
    }
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd = nullptr;
    CMenu m_systemMenu;  // what the program appends, copied to the real one after WM_INITDIALOG
    RECT m_field{};      // the client area the program draws itself, not to be erased
    std::wstring m_bannerWord;    // a big word over the field, and a line below it
    std::wstring m_bannerDetail;

    // The banner, white with a black shadow, centred on the field.
    void DrawBanner(HDC hdc) const;

private:
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT InitMenuPopup(HMENU popup, LPARAM lParam);
    void AfterInitDialog();

    CDialogEx* m_pDialog;
    WNDPROC m_original = nullptr;
};

}  // namespace platform

namespace {

using platform::DialogWindow;
using platform::win32::Narrow;
using platform::win32::Widen;

std::vector<CDialogEx*> g_modalDialogs;  // innermost last
DialogWindow* g_pCreating = nullptr;     // the dialog whose window is being made
HHOOK g_creationHook = nullptr;
bool g_inMenu = false;                   // a menu of ours has the keyboard

std::wstring ProgramName() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name(path, length < MAX_PATH ? length : 0);
    name = name.substr(name.find_last_of(L"\\/") + 1);
    name = name.substr(0, name.find_last_of(L'.'));
    return name.empty() ? L"skyraid" : name;
}

// The first window made while a dialog is being created is the dialog itself: it is
// taken over before its first message, so that WindowProc sees WM_CREATE too.
LRESULT CALLBACK WatchCreation(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND && g_pCreating) {
        DialogWindow* window = g_pCreating;
        g_pCreating = nullptr;
        window->Attach(reinterpret_cast<HWND>(wParam));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Every key the thread receives, in any window and any modal loop, before the dialog
// manager turns Enter into OK or the arrows into moves between controls.
LRESULT CALLBACK WatchKeys(int code, WPARAM wParam, LPARAM lParam) {
    const bool down = (DWORD(lParam) & 0x80000000u) == 0;
    // Releases always count, so that no key is left down.
    if (code == HC_ACTION && (!down || !g_inMenu)) platform::SetKeyDown(int(wParam), down);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The dialog procedure proper has nothing to do: DialogWindow::Proc gets there first.
INT_PTR CALLBACK NoDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The size, in dialog units, and control count of dialog template `id`.
bool ReadTemplateSize(UINT id, short* cx, short* cy, WORD* controls) {
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(5) /* RT_DIALOG */);
    const auto* data = found ? static_cast<const BYTE*>(LockResource(LoadResource(module, found))) : nullptr;
    if (!data) return false;
    const bool extended = reinterpret_cast<const WORD*>(data)[1] == 0xFFFF;
    // DLGTEMPLATEEX: version, signature, help id, extended style, style, then the count;
    // DLGTEMPLATE: style, extended style, then the count. Both go on with x, y, cx, cy.
    const BYTE* count = data + (extended ? 16 : 8);
    std::memcpy(controls, count, sizeof *controls);
    std::memcpy(cx, count + 6, sizeof *cx);
    std::memcpy(cy, count + 8, sizeof *cy);
    return true;
}

}  // namespace

namespace platform {

void DialogWindow::DrawBanner(HDC hdc) const {
    if (m_bannerWord.empty()) return;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    const int width = client.right < 600 ? client.right : 600;
    const int height = client.bottom < 450 ? client.bottom : 450;
    const auto draw = [&](const std::wstring& text, int size, int centreY) {
        HFONT font = CreateFontW(-size, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, L"SimSun");
        HGDIOBJ old = SelectObject(hdc, font);
        SIZE extent{};
        GetTextExtentPoint32W(hdc, text.c_str(), int(text.size()), &extent);
        const int x = (width - extent.cx) / 2;
        const int y = centreY - extent.cy / 2;
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, RGB(0, 0, 0));
        TextOutW(hdc, x + 3, y + 3, text.c_str(), int(text.size()));
        SetTextColor(hdc, RGB(255, 255, 255));
        TextOutW(hdc, x, y, text.c_str(), int(text.size()));
        SelectObject(hdc, old);
        DeleteObject(font);
    };
    draw(m_bannerWord, 48, height / 2);
    if (!m_bannerDetail.empty()) draw(m_bannerDetail, 16, height / 2 + 48);
}

void DialogWindow::Attach(HWND hwnd) {
    m_hWnd = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DialogWindow::Proc)));
}

LRESULT CALLBACK DialogWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* window = reinterpret_cast<DialogWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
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

LRESULT DialogWindow::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            win32::DeadlineTimerDelivered(this, wParam);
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
            g_inMenu = message == WM_ENTERMENULOOP;
            ResetKeys();
            break;
        case WM_INITMENUPOPUP:
            return InitMenuPopup(reinterpret_cast<HMENU>(wParam), lParam);
        case WM_INITDIALOG: {
            const LRESULT result = m_pDialog->WindowProc(message, wParam, lParam);
            AfterInitDialog();
            return result;
        }
        case WM_ERASEBKGND: {
            // Only the margin around the field: the scene is already drawn inside it.
            HDC hdc = reinterpret_cast<HDC>(wParam);
            const int saved = SaveDC(hdc);
            ExcludeClipRect(hdc, m_field.left, m_field.top, m_field.right, m_field.bottom);
            const LRESULT result = m_pDialog->WindowProc(message, wParam, lParam);
            RestoreDC(hdc, saved);
            return result;
        }
        default:
            break;
    }
    return m_pDialog->WindowProc(message, wParam, lParam);
}

LRESULT DialogWindow::InitMenuPopup(HMENU popup, LPARAM lParam) {
    // The program sees a drop-down of the menu bar as a CMenu; what its command states
    // write there (texts, greyed items) goes back to the real menu.
    if (HIWORD(lParam)) return 0;  // the system menu
    CMenu model;
    const int count = GetMenuItemCount(popup);
    for (int i = 0; i < count; i++) {
        wchar_t text[256] = L"";
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_SUBMENU;
        info.dwTypeData = text;
        info.cch = UINT(std::size(text));
        GetMenuItemInfoW(popup, UINT(i), TRUE, &info);
        if (info.fType & MFT_SEPARATOR) {
            model.AppendMenu(MF_SEPARATOR);
        } else {
            model.AppendMenu((info.fState & MFS_GRAYED) ? MF_GRAYED : MF_STRING,
                             info.hSubMenu ? 0 : info.wID, Narrow(text).c_str());
        }
    }
    const LRESULT result = m_pDialog->WindowProc(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(&model), lParam);
    for (int i = 0; i < count && i < model.GetMenuItemCount(); i++) {
        const CMenu::Item& item = model.GetItem(i);
        if (item.IsSeparator() || item.id == 0) continue;
        const std::wstring text = Widen(item.text);
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STRING | MIIM_STATE;
        info.dwTypeData = const_cast<wchar_t*>(text.c_str());
        info.fState = item.IsEnabled() ? MFS_ENABLED : MFS_GRAYED;
        SetMenuItemInfoW(popup, UINT(i), TRUE, &info);
    }
    return result;
}

void DialogWindow::AfterInitDialog() {
    if (g_creationHook) {
        UnhookWindowsHookEx(g_creationHook);
        g_creationHook = nullptr;
    }
    if (HMENU system = ::GetSystemMenu(m_hWnd, FALSE)) {
        for (int i = 0; i < m_systemMenu.GetMenuItemCount(); i++) {
            const CMenu::Item& item = m_systemMenu.GetItem(i);
            AppendMenuW(system, item.IsSeparator() ? MF_SEPARATOR : (MF_STRING | (item.flags & MF_GRAYED)),
                        item.id, item.IsSeparator() ? nullptr : Widen(item.text).c_str());
        }
    }
    m_systemMenu = CMenu();
    // A dialog without controls is a surface the program draws on: its client area gets
    // the template's size at the program's fixed base units, whatever the dialog font.
    short cx = 0, cy = 0;
    WORD controls = 1;
    if (ReadTemplateSize(m_pDialog->m_nTemplateId, &cx, &cy, &controls) && controls == 0) {
        m_field = RECT{0, 0, DialogUnitsToPixelsX(cx), DialogUnitsToPixelsY(cy)};
        RECT frame = m_field;
        AdjustWindowRectEx(&frame, DWORD(GetWindowLongPtrW(m_hWnd, GWL_STYLE)), GetMenu(m_hWnd) != nullptr,
                           DWORD(GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)));
        SetWindowPos(m_hWnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

}  // namespace platform

int AfxWinMain() {
    CWinApp* app = AfxGetApp();
    if (!app) return 1;
    // A millisecond timer resolution, for the frame timer's deadlines.
    timeBeginPeriod(1);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    const HHOOK keys = SetWindowsHookExW(WH_KEYBOARD, WatchKeys, nullptr, GetCurrentThreadId());
    int status;
    {
        platform::win32::WinmmSound sound;
        platform::SoundBackend* previous = platform::SetSoundBackend(&sound);
        // A dialog-based program does all its work inside InitInstance, which then
        // returns false; there is no message loop of its own to run either way.
        app->InitInstance();
        status = app->ExitInstance();
        platform::SetSoundBackend(previous);
    }
    if (keys) UnhookWindowsHookEx(keys);
    timeEndPeriod(1);
    return status;
}

// A Windows desktop always has its display.
BOOL AfxInitDisplay() { return TRUE; }

int AfxMessageBox(LPCSTR text, UINT type) {
    const std::wstring caption = ProgramName();
    std::fprintf(stderr, "%s: %s\n", Narrow(caption).c_str(), text ? text : "");
    return MessageBoxW(nullptr, Widen(text ? text : "").c_str(), caption.c_str(),
                       MB_OK | (type & MB_ICONWARNING));
}

CDialogEx::CDialogEx(UINT templateId, CDialogEx* pParent)
    : m_nTemplateId(templateId), m_pParent(pParent) {}

CDialogEx::~CDialogEx() = default;

INT_PTR CDialogEx::DoModal() {
    if (m_pWindow) return -1;
    CDialogEx* owner = m_pParent ? m_pParent : (g_modalDialogs.empty() ? nullptr : g_modalDialogs.back());
    const HWND ownerHwnd = owner && owner->m_pWindow ? owner->m_pWindow->m_hWnd : nullptr;
    m_pWindow = std::make_unique<DialogWindow>(this);
    m_bEnded = false;
    m_nResult = IDCANCEL;
    g_modalDialogs.push_back(this);

    g_pCreating = m_pWindow.get();
    g_creationHook = SetWindowsHookExW(WH_CBT, WatchCreation, nullptr, GetCurrentThreadId());
    const INT_PTR result =
        DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(m_nTemplateId), ownerHwnd, NoDialogProc, 0);
    if (g_creationHook) UnhookWindowsHookEx(g_creationHook);
    g_creationHook = nullptr;
    g_pCreating = nullptr;

    g_modalDialogs.pop_back();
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
    m_pWindow->m_bannerWord = word ? Widen(word) : std::wstring();
    m_pWindow->m_bannerDetail = detail ? Widen(detail) : std::wstring();
    // Shown at once, even on a field that stands still; taken away by the next frame.
    if (HDC hdc = ::GetDC(m_pWindow->m_hWnd)) {
        m_pWindow->DrawBanner(hdc);
        ::ReleaseDC(m_pWindow->m_hWnd, hdc);
    }
}

void CDialogEx::SetCaption(LPCSTR text) {
    if (m_pWindow && m_pWindow->m_hWnd && text) SetWindowTextW(m_pWindow->m_hWnd, Widen(text).c_str());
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

BOOL CDialogEx::IsIconic() const { return m_pWindow && m_pWindow->m_hWnd && ::IsIconic(m_pWindow->m_hWnd); }

void CDialogEx::GetClientRect(RECT* rc) const {
    if (!rc) return;
    *rc = RECT{0, 0, 0, 0};
    if (m_pWindow && m_pWindow->m_hWnd) ::GetClientRect(m_pWindow->m_hWnd, rc);
}

LRESULT CDialogEx::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return m_pWindow && m_pWindow->m_hWnd ? m_pWindow->CallOriginal(message, wParam, lParam) : 0;
}
