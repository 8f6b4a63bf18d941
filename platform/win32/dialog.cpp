// The application object and modal dialogs over the system's own dialog manager: the
// dialogs are the program's dialog templates (the resource script's, or one registered
// at run time, laid out in memory), run by DialogBoxIndirectParamW, and every message of
// their windows passes through CDialogEx::WindowProc first.
#include "platform/win32/backend.h"

#include <commctrl.h>
#include <windowsx.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/common/backend.h"
#include "platform/common/banner.h"
#include "platform/common/view_keys.h"
#include "platform/dialog.h"
#include "platform/features.h"
#include "platform/keyboard.h"
#include "platform/templates.h"
#include "platform/win32/dialog_window.h"
#include "platform/win32/drawing_handles.h"
#include "platform/win32/gamepads.h"
#include "platform/win32/winmm_sound.h"

namespace {

using platform::DialogWindow;
using platform::win32::Narrow;
using platform::win32::Widen;

// Whether a child of `dialog` is a tab stop: a control the focus can move to.
bool HasTabStop(HWND dialog) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetWindowLongW(child, GWL_STYLE) & WS_TABSTOP) return true;
    }
    return false;
}

DialogWindow* g_pCreating = nullptr;     // the dialog whose window is being made
HHOOK g_creationHook = nullptr;
HHOOK g_keyHook = nullptr;
bool g_inMenu = false;                   // a menu of ours has the keyboard
bool g_swallowF10Up = false;             // Shift+F10 opened the window menu
// A view key, posted to the field's window (wParam: +1, -1, or 0 for fullscreen).
constexpr UINT kViewKeyMessage = WM_APP + 0x51;
// The pads are read on this timer of the field's window.
constexpr UINT_PTR kPadTimer = 0x7AD0;
constexpr UINT kPadPeriodMs = 16;
// A one-shot timer of the system's that runs the ticks held behind input: it comes only
// once no input or paint waits.
constexpr UINT_PTR kHeldTicksTimer = 0x7AD1;

// Whether input or a paint waits for the thread, which a timer message must not overtake.
bool InputWaits() { return HIWORD(GetQueueStatus(QS_INPUT | QS_PAINT)) != 0; }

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

// The view key that `virtualKey` makes with the modifiers held now.
std::optional<int> ViewKey(WPARAM virtualKey, LPARAM lParam) {
    return platform::ViewStepOf(int(virtualKey), GetKeyState(VK_CONTROL) < 0, (DWORD(lParam) & (1u << 29)) != 0);
}

// The window of ours that has the keyboard, if any.
DialogWindow* ActiveWindow() {
    const HWND active = GetActiveWindow();
    for (CDialogEx* dialog : platform::ModalDialogs()) {
        DialogWindow* window = DialogWindow::Of(dialog);
        if (window && window->m_hWnd == active) return window;
    }
    return nullptr;
}

// Every key the thread receives, in any window and any modal loop, before the dialog
// manager turns Enter into OK or the arrows into moves between controls. The view keys
// and Shift+F10 are the windows', not the game's: they are taken here.
LRESULT CALLBACK WatchKeys(int code, WPARAM wParam, LPARAM lParam) {
    const bool down = (DWORD(lParam) & 0x80000000u) == 0;
    if (code == HC_ACTION && !g_inMenu) {
        DialogWindow* window = ActiveWindow();
        if (wParam == VK_F10 && (down ? GetKeyState(VK_SHIFT) < 0 : g_swallowF10Up)) {
            g_swallowF10Up = down;
            if (down && window) PostMessageW(window->m_hWnd, WM_CONTEXTMENU, WPARAM(window->m_hWnd), -1);
            if (window || !down) return 1;
        }
        if (const auto step = ViewKey(wParam, lParam); step && window && window->IsField()) {
            const bool repeat = (DWORD(lParam) & 0x40000000u) != 0;
            if (down && !repeat) PostMessageW(window->m_hWnd, kViewKeyMessage, WPARAM(*step), 0);
            // Alt+Enter goes on to the window, without reaching the game: the system
            // must see a key after Alt, or letting go of Alt would select the menu bar.
            if (wParam == VK_RETURN && (DWORD(lParam) & (1u << 29))) return CallNextHookEx(nullptr, code, wParam, lParam);
            return 1;
        }
        // A dialog with no control to move among (the hall of fame's name) hears the
        // letters, digits, Space and the arrows as key messages, as on the other
        // backends: the dialog manager would hand them to no window.
        const bool editKey = (wParam >= 'A' && wParam <= 'Z') || (wParam >= '0' && wParam <= '9') ||
                             wParam == VK_SPACE || (wParam >= VK_LEFT && wParam <= VK_DOWN);
        if (window && editKey && !window->IsField() && !HasTabStop(window->m_hWnd) && GetKeyState(VK_MENU) >= 0) {
            const bool repeat = (DWORD(lParam) & 0x40000000u) != 0;
            SendMessageW(window->m_hWnd, down ? WM_KEYDOWN : WM_KEYUP, wParam, MAKELPARAM(1, repeat || !down ? KF_REPEAT : 0));
            return 1;
        }
    }
    // Releases always count, so that no key is left down.
    if (code == HC_ACTION && (!down || !g_inMenu)) platform::SetKeyDown(int(wParam), down);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The dialog procedure proper has nothing to do: DialogWindow::Proc gets there first.
INT_PTR CALLBACK NoDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Dialog template `id` as the dialog manager reads it: the resource script's, else the
// one the program registered, laid out in `storage`. Null when there is neither.
const void* FindTemplate(UINT id, std::vector<WORD>& storage) {
    const HMODULE module = GetModuleHandleW(nullptr);
    if (const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(5) /* RT_DIALOG */)) {
        const auto* data = static_cast<const WORD*>(LockResource(LoadResource(module, found)));
        if (data) {
            storage.assign(data, data + SizeofResource(module, found) / sizeof(WORD));
            return storage.data();
        }
    }
    const DialogTemplate* registered = platform::FindDialogTemplate(id);
    if (!registered) return nullptr;
    // DLGTEMPLATEEX, then a DLGITEMTEMPLATEEX for each control on a DWORD boundary.
    auto words = [&](std::initializer_list<WORD> list) { storage.insert(storage.end(), list); };
    auto dword = [&](DWORD value) { words({LOWORD(value), HIWORD(value)}); };
    auto text = [&](const char* utf8) {
        const std::wstring wide = Widen(utf8 ? utf8 : "");
        storage.insert(storage.end(), wide.begin(), wide.end());
        storage.push_back(0);
    };
    const DialogTemplate& t = *registered;
    words({1, 0xFFFF});
    dword(0);  // help id
    dword(t.exStyle);
    dword(t.style | DS_SETFONT);
    words({WORD(t.items.size()), WORD(t.x), WORD(t.y), WORD(t.cx), WORD(t.cy)});
    if (t.menu) {
        words({0xFFFF, WORD(t.menu)});
    } else {
        words({0});
    }
    words({0});  // the dialog class
    text(t.caption);
    words({9, FW_NORMAL, 0x0100});  // 9 points, not italic, the default character set
    text("MS Shell Dlg");
    for (const DialogItemTemplate& item : t.items) {
        if (storage.size() % 2) storage.push_back(0);
        dword(0);  // help id
        dword(0);  // extended style
        dword(item.style | WS_CHILD | WS_VISIBLE);
        words({WORD(item.x), WORD(item.y), WORD(item.cx), WORD(item.cy)});
        dword(DWORD(item.id));
        words({0xFFFF, WORD(item.controlClass == ControlClass::Button ? 0x0080 : 0x0082)});
        if ((item.style & 0xF) == SS_ICON && item.controlClass == ControlClass::Static) {
            words({0xFFFF, WORD(item.icon)});
        } else {
            text(item.text);
        }
        words({0});  // no creation data
    }
    return storage.data();
}

// A dialog template made `factor` times as large: its font's size is multiplied, and
// with it the dialog unit, so that the whole dialog grows with the field it stands over.
// Only the extended form (DIALOGEX, and ours) has a font to grow.
void ScaleTemplate(std::vector<WORD>& words, int factor) {
    if (factor <= 1 || words.size() < 14 || words[1] != 0xFFFF) return;
    const DWORD style = DWORD(words[6]) | DWORD(words[7]) << 16;
    if (!(style & DS_SETFONT)) return;
    std::size_t at = 13;  // past version, signature, help id, styles, count and the rectangle
    const auto skipNameOrNumber = [&] {
        if (at >= words.size()) return;
        if (words[at] == 0xFFFF) {
            at += 2;
        } else {
            while (at < words.size() && words[at]) at++;
            at++;
        }
    };
    skipNameOrNumber();  // the menu
    skipNameOrNumber();  // the class
    while (at < words.size() && words[at]) at++;  // the caption
    at++;
    if (at < words.size()) words[at] = WORD(words[at] * factor);
}

// The size, in dialog units, and control count of a dialog template.
void ReadTemplateSize(const void* data, short* cx, short* cy, WORD* controls) {
    const auto* bytes = static_cast<const BYTE*>(data);
    const bool extended = reinterpret_cast<const WORD*>(bytes)[1] == 0xFFFF;
    // DLGTEMPLATEEX: version, signature, help id, extended style, style, then the count;
    // DLGTEMPLATE: style, extended style, then the count. Both go on with x, y, cx, cy.
    const BYTE* count = bytes + (extended ? 16 : 8);
    std::memcpy(controls, count, sizeof *controls);
    std::memcpy(cx, count + 6, sizeof *cx);
    std::memcpy(cy, count + 8, sizeof *cy);
}

// The letter that opens the first drop-down of `window`'s menu bar, or 0.
wchar_t FirstMenuMnemonic(HWND window) {
    HMENU bar = GetMenu(window);
    wchar_t label[64] = L"";
    if (!bar || GetMenuStringW(bar, 0, label, int(std::size(label)), MF_BYPOSITION) <= 0) return 0;
    const wchar_t* amp = std::wcschr(label, L'&');
    return amp && amp[1] ? amp[1] : 0;
}

}  // namespace

namespace platform {

DialogWindow::~DialogWindow() {
    if (m_gameSurface) win32::CloseSurface(m_gameSurface);
    if (m_pictureDC) {
        SelectObject(m_pictureDC, m_oldBitmap);
        DeleteDC(m_pictureDC);
    }
    if (m_pictureBitmap) DeleteObject(m_pictureBitmap);
}

DialogWindow* DialogWindow::Of(CDialogEx* dialog) { return dialog ? dialog->m_pWindow.get() : nullptr; }

UINT_PTR DialogWindow::SetTimer(UINT_PTR id, UINT elapseMs) {
    if (!m_hWnd) return 0;
    win32::SetDeadlineTimer(this, m_hWnd, id, elapseMs);
    return id;
}

BOOL DialogWindow::KillTimer(UINT_PTR id) { return win32::KillDeadlineTimer(this, id) ? TRUE : FALSE; }

void DialogWindow::DrawBanner(HDC hdc) const {
    if (m_bannerWord.empty()) return;
    const int width = m_picture.w;
    // Where the other backends draw it (common/banner.h), in a font of the system's: the
    // word kBannerScale times the 16-pixel text, its shadow as many pixels off.
    const auto draw = [&](const std::wstring& text, int scale, int top) {
        HFONT font = CreateFontW(-16 * scale, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, GB2312_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH,
                                 L"SimSun");
        HGDIOBJ old = SelectObject(hdc, font);
        SIZE extent{};
        GetTextExtentPoint32W(hdc, text.c_str(), int(text.size()), &extent);
        const int x = (width - extent.cx) / 2;
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, RGB(0, 0, 0));
        TextOutW(hdc, x + scale, top + scale, text.c_str(), int(text.size()));
        SetTextColor(hdc, RGB(255, 255, 255));
        TextOutW(hdc, x, top, text.c_str(), int(text.size()));
        SelectObject(hdc, old);
        DeleteObject(font);
    };
    draw(m_bannerWord, kBannerScale, kBannerTop);
    if (!m_bannerDetail.empty()) draw(m_bannerDetail, 1, kBannerTop + 16 * kBannerScale + 2 * kBannerScale);
}

void DialogWindow::SetBanner(std::wstring word, std::wstring detail) {
    m_bannerWord = std::move(word);
    m_bannerDetail = std::move(detail);
    // Shown at once, even on a field that stands still; taken away by the next frame.
    if (!m_bField || !m_hWnd) return;
    DrawBanner(m_pictureDC);
    if (HDC hdc = ::GetDC(m_hWnd)) {
        Present(hdc);
        ::ReleaseDC(m_hWnd, hdc);
    }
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
            g_inMenu = message == WM_ENTERMENULOOP;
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
            if (!HasTabStop(m_hWnd)) return DLGC_WANTARROWS | DLGC_WANTCHARS;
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

LRESULT DialogWindow::InitMenuPopup(HMENU popup, LPARAM lParam) {
    // The program sees a drop-down of the menu bar as a CMenu; what its command states
    // write there (texts, greyed items) goes back to the real menu. Every command starts
    // out enabled, whatever the real menu showed the last time it opened.
    if (HIWORD(lParam)) return 0;  // the system menu
    CMenu model;
    const int count = GetMenuItemCount(popup);
    for (int i = 0; i < count; i++) {
        wchar_t text[256] = L"";
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STRING | MIIM_SUBMENU;
        info.dwTypeData = text;
        info.cch = UINT(std::size(text));
        GetMenuItemInfoW(popup, UINT(i), TRUE, &info);
        if (info.fType & MFT_SEPARATOR) {
            model.AppendMenu(MF_SEPARATOR);
        } else {
            model.AppendMenu(MF_STRING, info.hSubMenu ? 0 : info.wID, Narrow(text).c_str());
        }
    }
    const LRESULT result = Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(&model), lParam);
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

void DialogWindow::ShowWindowMenu(int x, int y) {
    HMENU menu = ::GetSystemMenu(m_hWnd, FALSE);
    if (!menu) return;
    if (x == -1 && y == -1) {  // from the keyboard: under the client area's corner
        POINT corner{0, 0};
        ClientToScreen(m_hWnd, &corner);
        x = corner.x;
        y = corner.y;
    }
    // The system keeps the items' states (Restore, Size…) up to date as it shows the
    // menu from the caption; here they are brought up to date the same way.
    SendMessageW(m_hWnd, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    const UINT command = UINT(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, 0, m_hWnd, nullptr));
    if (command) SendMessageW(m_hWnd, WM_SYSCOMMAND, command, 0);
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
    // A dialog without controls is a surface the program draws on: a picture of the
    // template's size at the program's fixed base units, whatever the dialog font.
    short cx = 0, cy = 0;
    WORD controls = 1;
    std::vector<WORD> storage;
    if (const void* data = FindTemplate(m_pDialog->m_nTemplateId, storage)) ReadTemplateSize(data, &cx, &cy, &controls);
    if (controls == 0) {
        MakeField({DialogUnitsToPixelsX(cx), DialogUnitsToPixelsY(cy)});
        if (GetWindow(m_hWnd, GW_OWNER) == nullptr && platform::GamepadsAvailable()) {
            ::SetTimer(m_hWnd, kPadTimer, kPadPeriodMs, nullptr);
        }
    } else {
        CentreOnOwner();
    }
}

void DialogWindow::CentreOnOwner() {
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

void DialogWindow::OnPadKey(PadKey key, bool down) {
    const int gameKey = PadGameKey(key);
    if (gameKey && !down) SetKeyDown(gameKey, false, KeySource::Gamepad);
    if (g_inMenu) {
        // B and Back close the menu, the menu bar too (Esc would leave the bar selected).
        if (key == PadKey::B || key == PadKey::Back) {
            if (down) EndMenu();
            return;
        }
        // Otherwise the system's menu follows the keyboard: the pad taps the key it stands for.
        if (const WORD vk = WORD(PadMenuKey(key)); down && vk) {
            INPUT taps[2]{};
            taps[0].type = taps[1].type = INPUT_KEYBOARD;
            taps[0].ki.wVk = taps[1].ki.wVk = vk;
            taps[1].ki.dwFlags = KEYEVENTF_KEYUP;
            SendInput(2, taps, sizeof(INPUT));
        }
        return;
    }
    if (!m_bField) {
        // The dialog hears the press too, as on the other backends (common/window_pad.cpp).
        SendMessageW(m_hWnd, down ? WM_KEYDOWN : WM_KEYUP, WPARAM(PadVirtualKey(key)), MAKELPARAM(1, down ? 0 : KF_REPEAT));
        if (down && (key == PadKey::A || key == PadKey::Start)) {
            const LRESULT id = SendMessageW(m_hWnd, DM_GETDEFID, 0, 0);
            SendMessageW(m_hWnd, WM_COMMAND, HIWORD(id) == DC_HASDEFID ? LOWORD(id) : IDOK, 0);
        }
        if (down && (key == PadKey::B || key == PadKey::Back)) SendMessageW(m_hWnd, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    if (key == PadKey::Back) {
        if (const wchar_t letter = FirstMenuMnemonic(m_hWnd); down && letter) {
            PostMessageW(m_hWnd, WM_SYSCOMMAND, SC_KEYMENU, LPARAM(letter));
        }
        return;
    }
    if (gameKey && down) SetKeyDown(gameKey, true, KeySource::Gamepad);
    SendMessageW(m_hWnd, down ? WM_KEYDOWN : WM_KEYUP, WPARAM(PadVirtualKey(key)), MAKELPARAM(1, down ? 0 : KF_REPEAT));
}

namespace win32 {

void DeliverPadKey(PadKey key, bool down) {
    CDialogEx* dialog = InnermostDialog();
    if (DialogWindow* window = DialogWindow::Of(dialog); window && window->m_hWnd) window->OnPadKey(key, down);
}

void TellPadRemoved() {
    for (CDialogEx* dialog : ModalDialogs()) {
        if (DialogWindow* window = DialogWindow::Of(dialog); window && window->m_hWnd) {
            SendMessageW(window->m_hWnd, WM_INPUT_DEVICE_CHANGE, GIDC_REMOVAL, 0);
        }
    }
}

}  // namespace win32

std::unique_ptr<SoundBackend> StartBackend() {
    // A millisecond timer resolution, for the frame timer's deadlines.
    timeBeginPeriod(1);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    g_keyHook = SetWindowsHookExW(WH_KEYBOARD, WatchKeys, nullptr, GetCurrentThreadId());
    return std::make_unique<win32::WinmmSound>();
}

void StopBackend() {
    if (g_keyHook) UnhookWindowsHookEx(g_keyHook);
    g_keyHook = nullptr;
    timeEndPeriod(1);
}

}  // namespace platform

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

INT_PTR CDialogEx::RunModal(CDialogEx* owner) {
    std::vector<WORD> storage;
    const void* dialogTemplate = FindTemplate(m_nTemplateId, storage);
    if (!dialogTemplate) return -1;
    const HWND ownerHwnd = owner && owner->m_pWindow ? owner->m_pWindow->m_hWnd : nullptr;
    // A dialog shows at the scale of the field it stands over.
    if (owner && owner->m_pWindow) ScaleTemplate(storage, owner->m_pWindow->Factor());
    m_pWindow = std::make_unique<DialogWindow>(this);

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
