#include "app/SkyraidDlg.h"

#include "app/AboutDlg.h"
#include "app/HighScoresDlg.h"
#include "app/ReplayViewer.h"
#include "app/RunRecords.h"
#include "app/resource.h"
#include "game/game.h"
#include "game/game_events.h"
#include "platform/resources.h"
#include "platform/templates.h"

CSkyraidDlg::CSkyraidDlg(RunRecords* records, ReplayViewer* viewer)
    : CDialogEx(IDD_SKYRAID_DIALOG),
      m_hIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME)),
      m_pRecords(records),
      m_pViewer(viewer) {}

CSkyraidDlg::~CSkyraidDlg() { DestroyIcon(m_hIcon); }

LRESULT CSkyraidDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The game sees every message first: creation starts it up, destruction shuts it
    // down, focus changes pause it, a paint request draws the scene.
    if (message == WM_DESTROY && m_pRecords) m_pRecords->Finish();  // while the game stands
    if (message == WM_PAINT && m_pViewer) {
        m_pViewer->Repaint(GetPlatformWindow());
    } else {
        DispatchWindowEvent(GetPlatformWindow(), message);
    }
    if (message == WM_CREATE && m_pViewer) m_pViewer->Start(GetPlatformWindow());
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
    if (!m_pViewer) {
        DispatchTimer(id);
    } else if (id == kFrameTimerId) {
        m_pViewer->OnFrameTimer();  // the recording holds the storm's ticks
    }
    CDialogEx::OnTimer(id);
}

BOOL CSkyraidDlg::OnCommand(UINT id) {
    switch (id) {
        case IDOK: OnOkCommand(); return TRUE;
        case ID_ABOUT: OnAboutCommand(); return TRUE;
        case ID_START: OnStartCommand(); return TRUE;
        case ID_HIGHSCORES: OnHighScoresCommand(); return TRUE;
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

void CSkyraidDlg::OnStartCommand() {
    if (!m_pViewer) DispatchStartCommand();
}

void CSkyraidDlg::OnHighScoresCommand() {
    RunRecords none;
    RunRecords& records = m_pRecords ? *m_pRecords : none;
    CHighScoresDlg dlg(records.Table(), records.ReplaysFolder());
    dlg.DoModal();
}

void CSkyraidDlg::OnUpdateStartCommand(CCmdUI* state) {
    const StartCommandState command = GetStartCommandState();
    state->SetText(command.text);
    if (!command.enabled) state->Enable(FALSE);
}
