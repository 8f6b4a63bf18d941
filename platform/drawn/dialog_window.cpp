// The windows that are open, made and ended, and what the backend tells them of the
// window on the screen. Also the window members of CDialogEx, which ask the window.
#include "platform/drawn/dialog_window.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/common/backend.h"
#include "platform/drawn/controls.h"
#include "platform/common/timer_queue.h"
#include "platform/dialog.h"
#include "platform/keyboard.h"
#include "platform/language.h"
#include "platform/templates.h"

namespace platform {

DialogWindow::DialogWindow(CDialogEx* dialog, const DialogTemplate& dialogTemplate, DialogWindow* owner)
    : m_pDialog(dialog), m_template(dialogTemplate), m_pOwner(owner) {}

DialogWindow::~DialogWindow() {
    Timers().KillAll(this);
}

bool DialogWindow::Create() {
    if (m_template.menu && m_menuBar.LoadMenu(m_template.menu)) m_menuView.SetBar(&m_menuBar);
    // What the system menu holds before the dialog adds to it.
    m_systemMenu.AppendMenu(MF_STRING, SC_CLOSE, GetPlatformTexts().closeItem);

    const int width = DialogUnitsToPixelsX(m_template.cx);
    const int height = DialogUnitsToPixelsY(m_template.cy);
    m_client.Resize(width, height);
    FillBox(m_client.View(), {0, 0, m_client.Width(), m_client.Height()}, kDialogColor);
    m_clientView = m_client.View();
    m_nFocus = FirstFocus(m_template.items);
    return CreateNative({width, height + m_menuView.BarHeight()});
}

void DialogWindow::Enable(bool enabled) {
    m_bEnabled = enabled;
    if (!enabled) {
        CloseMenu();
        m_nPressedButton = 0;
    }
}

std::vector<DialogWindow*> DialogWindow::OpenWindows() {
    std::vector<DialogWindow*> windows;
    for (CDialogEx* dialog : ModalDialogs()) {
        if (dialog->m_pWindow) windows.push_back(dialog->m_pWindow.get());
    }
    return windows;
}

DialogWindow* DialogWindow::Innermost() {
    const std::vector<DialogWindow*> windows = OpenWindows();
    return windows.empty() ? nullptr : windows.back();
}

void DialogWindow::TellAll(UINT message, WPARAM wParam) {
    for (DialogWindow* window : OpenWindows()) {
        // A message may close a window: only those still open hear it.
        const std::vector<DialogWindow*> open = OpenWindows();
        if (std::find(open.begin(), open.end(), window) != open.end()) window->Send(message, wParam);
    }
}

LRESULT DialogWindow::Send(UINT message, WPARAM wParam, LPARAM lParam) {
    return m_pDialog->SendMessage(message, wParam, lParam);
}

UINT_PTR DialogWindow::SetTickTimer(UINT_PTR id, UINT elapseMs) {
    Timers().Set(this, id, elapseMs, WindowClock());
    return id ? id : 1;
}

BOOL DialogWindow::KillTickTimer(UINT_PTR id) { return Timers().Kill(this, id) ? TRUE : FALSE; }

void DialogWindow::OnResized() {
    // The client area keeps its size; the picture is scaled to the new window.
    Send(WM_SIZE, 0, MAKELPARAM(WORD(m_client.Width()), WORD(m_client.Height())));
    Send(WM_PAINT);
}

void DialogWindow::OnFocusGained() {
    // Under a modal dialog the focus goes back to the dialog, as the system's dialog
    // manager does: the keys are the dialog's while it is open.
    if (!m_bEnabled) {
        if (DialogWindow* modal = Innermost(); modal && modal != this) modal->TakeFocus();
        return;
    }
    // Keys pressed while another window had the focus do not count here.
    ResetKeys();
    Send(WM_SETFOCUS);
}

void DialogWindow::OnFocusLost() {
    CloseMenu();
    // Key releases now go elsewhere: forget every key so that none sticks.
    ResetKeys();
    Send(WM_KILLFOCUS);
}

void DialogWindow::OnCloseAsked() {
    if (m_bEnabled) Send(WM_SYSCOMMAND, SC_CLOSE);
}

void SendDueTicks(std::uint64_t now, const std::function<bool()>& stop) {
    while (!stop()) {
        const std::optional<TimerQueue::Tick> tick = Timers().PopDue(now);
        if (!tick) return;
        static_cast<DialogWindow*>(tick->window)->OnTimerTick(tick->id);
    }
}

}  // namespace platform

CDialogEx::CDialogEx(UINT templateId, CDialogEx* pParent)
    : m_nTemplateId(templateId), m_pParent(pParent) {}

CDialogEx::~CDialogEx() = default;

INT_PTR CDialogEx::RunModal(CDialogEx* owner) {
    const DialogTemplate* dialogTemplate = platform::FindDialogTemplate(m_nTemplateId);
    if (!dialogTemplate) return -1;
    platform::DialogWindow* ownerWindow = owner ? owner->m_pWindow.get() : nullptr;
    m_pWindow = std::make_unique<platform::DialogWindow>(this, *dialogTemplate, ownerWindow);
    if (!m_pWindow->Create()) {
        m_pWindow.reset();
        return -1;
    }
    if (ownerWindow) ownerWindow->Enable(false);

    SendMessage(WM_CREATE);
    SendMessage(WM_INITDIALOG);
    if (!m_bEnded) {
        m_pWindow->Show();
        m_pWindow->TakeFocus();
    }
    while (!m_bEnded && !platform::QuitRequested()) {
        platform::PumpMessages([this] { return m_bEnded; });
    }

    // The owner comes back before this window goes, so that the focus returns to it.
    if (ownerWindow) ownerWindow->Enable(true);
    SendMessage(WM_DESTROY);
    m_pWindow.reset();
    if (ownerWindow) ownerWindow->TakeFocus();
    return m_nResult;
}

void CDialogEx::EndDialog(int result) {
    m_bEnded = true;
    m_nResult = result;
}

PlatformWindow* CDialogEx::GetPlatformWindow() const { return m_pWindow.get(); }

LRESULT CDialogEx::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return m_pWindow ? WindowProc(message, wParam, lParam) : 0;
}

CMenu* CDialogEx::GetSystemMenu(BOOL) { return m_pWindow ? m_pWindow->SystemMenu() : nullptr; }

HICON CDialogEx::SetIcon(HICON icon, BOOL bigIcon) {
    return reinterpret_cast<HICON>(SendMessage(WM_SETICON, bigIcon ? 1 : 0, reinterpret_cast<LPARAM>(icon)));
}

void CDialogEx::SetBanner(LPCSTR word, LPCSTR detail) {
    if (m_pWindow) m_pWindow->SetBanner(word, detail);
}

void CDialogEx::SetItemText(int id, LPCSTR text) {
    if (m_pWindow && text) m_pWindow->SetItemText(id, text);
}

void CDialogEx::SetCaption(LPCSTR text) {
    if (m_pWindow && text) m_pWindow->SetCaption(text);
}

void CDialogEx::SetRedraw(BOOL redraw) {
    if (m_pWindow) m_pWindow->SetRedraw(redraw != FALSE);
}

void CDialogEx::MoveToCorner() {
    if (m_pWindow) m_pWindow->MoveToCorner();
}

LRESULT CDialogEx::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            if (m_pWindow) m_pWindow->PaintDefault();
            return 0;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(WM_CLOSE);
            return 0;
        case WM_CLOSE:
            // A dialog takes closing as Cancel.
            SendMessage(WM_COMMAND, WPARAM(IDCANCEL));
            return 0;
        case WM_SETICON:
            if (m_pWindow && wParam) m_pWindow->SetIcon(reinterpret_cast<HICON>(lParam));
            return 0;
        default:
            return 0;
    }
}
