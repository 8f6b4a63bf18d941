#include "app/SkyraidDlg.h"

#include "app/AboutDlg.h"
#include "app/resource.h"
#include "engine/MyGameEngine.h"
#include "game/game.h"
#include "platform/resources.h"
#include "platform/templates.h"

CSkyraidDlg::CSkyraidDlg() : CDialogEx(IDD_SKYRAID_DIALOG), m_hIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME)) {}

CSkyraidDlg::~CSkyraidDlg() { DestroyIcon(m_hIcon); }

LRESULT CSkyraidDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The game sees every message first: creation starts it up, destruction shuts it
    // down, focus changes pause it, a paint request draws the scene.
    MyGameEngine::HandleEvent(GetPlatformWindow(), message);
    return CDialogEx::WindowProc(message, wParam, lParam);
}

BOOL CSkyraidDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();

    if (CMenu* pSysMenu = GetSystemMenu(FALSE)) {
        char about[256];
        if (LoadStringUtf8(GetModuleHandleA(nullptr), IDS_ABOUTBOX, about, sizeof about) > 0) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, about);
        }
    }

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    SetTimer(kFrameTimerId, kFrameTimerMs, nullptr);
    return TRUE;
}

void CSkyraidDlg::OnSysCommand(UINT id, LPARAM lParam) {
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    } else {
        CDialogEx::OnSysCommand(id, lParam);
    }
}

void CSkyraidDlg::OnTimer(UINT_PTR id) {
    if (id == kFrameTimerId) {
        OnFrameTimer();
    } else if (id == kStormTimerId) {
        OnStormTimer();  // runs while paused too: a storm goes on under the About box
    }
    CDialogEx::OnTimer(id);
}

BOOL CSkyraidDlg::OnCommand(UINT id) {
    switch (id) {
        case IDOK: OnOkCommand(); return TRUE;
        case ID_ABOUT: OnAboutCommand(); return TRUE;
        case ID_START: OnStartCommand(); return TRUE;
        default: return CDialogEx::OnCommand(id);
    }
}

BOOL CSkyraidDlg::OnUpdateCommand(UINT id, CCmdUI* state) {
    if (id == ID_START) {
        OnUpdateStartCommand(state);
        return TRUE;
    }
    return CDialogEx::OnUpdateCommand(id, state);
}

// Enter must not close the window: the game polls the key instead.
void CSkyraidDlg::OnOkCommand() {}

void CSkyraidDlg::OnAboutCommand() {
    CAboutDlg dlgAbout;
    dlgAbout.DoModal();
}

void CSkyraidDlg::OnStartCommand() { RunStartCommand(); }

void CSkyraidDlg::OnUpdateStartCommand(CCmdUI* state) {
    const StartCommandState command = GetStartCommandState();
    state->SetText(command.text);
    if (!command.enabled) state->Enable(FALSE);
}
