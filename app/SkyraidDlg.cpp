#include "app/SkyraidDlg.h"

#include "app/AboutDlg.h"
#include "app/HallNameDlg.h"
#include "app/HighScoresDlg.h"
#include "app/ReplayViewer.h"
#include "app/RunRecords.h"
#include "app/resource.h"
#include "app/hall/HallClient.h"
#include "engine/MyGameEngine.h"
#include "game/game.h"
#include "game/game_events.h"
#include "lang/texts.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "platform/resources.h"
#include "platform/settings.h"
#include "platform/sound.h"
#include "platform/templates.h"

#include <cstdio>

namespace {

// The settings key that remembers M: "mute = 1" or "mute = 0".
constexpr const char* kMuteSetting = "mute";

}  // namespace

CSkyraidDlg::CSkyraidDlg(RunRecords* records, ReplayViewer* viewer, long idleTicks)
    : CDialogEx(IDD_SKYRAID_DIALOG),
      m_hIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME)),
      m_pRecords(records),
      m_pViewer(viewer),
      m_nIdleTicks(viewer ? 0 : idleTicks) {
    // Muted or not as the player left it, before the music starts with the window.
    m_bMuted = platform::Settings().GetBool(kMuteSetting, false);
    platform::SetSoundMuted(m_bMuted);
}

CSkyraidDlg::~CSkyraidDlg() { DestroyIcon(m_hIcon); }

LRESULT CSkyraidDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    bool heldBack = false;
    if ((message == WM_SETFOCUS || message == WM_KILLFOCUS) && !m_bOwnFocusChange) {
        m_bHasFocus = message == WM_SETFOCUS;
        // A held pause outlasts the focus coming back.
        heldBack = m_bHasFocus && m_heldPause != HeldPause::None;
    }
    // The game sees every message first: creation starts it up, destruction shuts it
    // down, focus changes pause it, a paint request draws the scene.
    if (message == WM_DESTROY && m_pRecords) m_pRecords->Finish();  // while the game stands
    if (message == WM_PAINT && m_pViewer) {
        m_pViewer->Repaint(GetPlatformWindow());
    } else {
        if (!heldBack) DispatchWindowEvent(GetPlatformWindow(), message);
    }
    if (message == WM_CREATE && m_pViewer) m_pViewer->Start(this);
    // Losing the focus pauses the game: a banner says so, over the frame shown. A held
    // pause keeps its own.
    const bool systemFocus = (message == WM_SETFOCUS || message == WM_KILLFOCUS) && !m_bOwnFocusChange;
    if (systemFocus && !m_pViewer && m_heldPause == HeldPause::None) {
        SetBanner(m_bHasFocus ? nullptr : UI_TEXT(PAUSED), FocusLostLine());
    }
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

    // A title screen left alone that long, at once: the very frame ticks of the wait,
    // unseen, so that the run and its recording are the ones the wait would have made.
    if (m_nIdleTicks > 0) {
        SetRedraw(FALSE);
        for (long i = 0; i < m_nIdleTicks; i++) DispatchTimer(kFrameTimerId);
        SetRedraw(TRUE);
    }
    SetTickTimer(kFrameTimerId, kFrameTimerMs);
    if (m_pViewer) {
        // Plainly not the game: titled with what it shows, out of the game's way.
        SetCaption(m_pViewer->Caption().c_str());
        MoveToCorner();
    }
    return TRUE;
}

void CSkyraidDlg::OnSysCommand(UINT id, LPARAM lParam) {
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        RunModal(dlgAbout);
    } else {
        CDialogEx::OnSysCommand(id, lParam);
    }
}

void CSkyraidDlg::OnTimer(UINT_PTR id) {
    if (!m_pViewer) {
        DispatchTimer(id);
        if (id == kFrameTimerId) AskNameIfWanted();
    } else if (id == kFrameTimerId) {
        m_pViewer->OnFrameTimer();  // the recording holds the storm's ticks
        if (m_pViewer->Closing()) OnCancel();
    }
    CDialogEx::OnTimer(id);
}

BOOL CSkyraidDlg::OnCommand(UINT id) {
    switch (id) {
        case IDOK: OnOkCommand(); return TRUE;
        case ID_ABOUT: OnAboutCommand(); return TRUE;
        case ID_START: OnStartCommand(); return TRUE;
        case ID_HIGHSCORES: OnHighScoresCommand(); return TRUE;
        case ID_HALL: OnHallCommand(); return TRUE;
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
    RunModal(dlgAbout);
}

void CSkyraidDlg::RunModal(CDialogEx& dialog) {
    m_nOpenDialogs++;
    dialog.DoModal();
    m_nOpenDialogs--;
}

const char* CSkyraidDlg::FocusLostLine() const {
    // Under a dialog of ours, the dialog itself shows why; elsewhere, how to go on.
    return m_bHasFocus || m_nOpenDialogs > 0 ? nullptr : UI_TEXT(FOCUS_LOST);
}

void CSkyraidDlg::OnStartCommand() {
    if (!m_pViewer) {
        DispatchStartCommand();
    } else if (m_pViewer->Over()) {
        OnCancel();  // 继续 at the end of a watched game: back from watching
    }
}

void CSkyraidDlg::OnHighScoresCommand() {
    RunRecords none;
    RunRecords& records = m_pRecords ? *m_pRecords : none;
    CHighScoresDlg dlg(records.Table(), records.ReplaysFolder(), records.Hall());
    RunModal(dlg);
}

HallClient* CSkyraidDlg::Hall() const { return m_pRecords ? m_pRecords->Hall() : nullptr; }

void CSkyraidDlg::OnHallCommand() {
    HallClient* hall = Hall();
    if (!hall) {
        AfxMessageBox(UI_TEXT(HALL_OFF), MB_OK);
        return;
    }
    std::string error;
    if (!platform::OpenInBrowser(hall->BoardUrl(), &error)) {
        std::fprintf(stderr, "skyraid: the hall of fame's page cannot be opened: %s\n", error.c_str());
    }
}

// The first run to send and no name registered: asked between games, never during one,
// and never over another dialog of ours.
void CSkyraidDlg::AskNameIfWanted() {
    HallClient* hall = Hall();
    if (!hall || m_nOpenDialogs > 0 || g_gameState == GameState::Playing) return;
    if (const std::optional<NameWanted> why = hall->WantsName()) {
        CHallNameDlg dlg(*hall, *why);
        RunModal(dlg);
    }
}

void CSkyraidDlg::OnUpdateStartCommand(CCmdUI* state) {
    const StartCommandState command = GetStartCommandState();
    // The game names the command in Chinese; the label is the player's language's.
    switch (g_gameState) {
        case GameState::Title: state->SetText(UI_TEXT(START)); break;
        case GameState::Playing: state->SetText(UI_TEXT(PLAYING)); break;
        case GameState::GameOver: state->SetText(UI_TEXT(CONTINUE)); break;
    }
    if (!command.enabled) state->Enable(FALSE);
}

void CSkyraidDlg::OnKeyDown(UINT virtualKey, UINT repeatCount, UINT flags) {
    CDialogEx::OnKeyDown(virtualKey, repeatCount, flags);
    if (flags & KF_REPEAT) return;
    if (virtualKey == 'M') {
        ToggleMute();
    } else if (m_heldPause == HeldPause::GamepadGone) {
        ReleasePause();  // any key or button goes on
    } else if (virtualKey == 'P' || virtualKey == VK_PAUSE) {
        TogglePause();
    } else if (virtualKey == VK_GAMEPAD_MENU) {
        OnStartButton(true);
    }
}

void CSkyraidDlg::OnKeyUp(UINT virtualKey, UINT repeatCount, UINT flags) {
    CDialogEx::OnKeyUp(virtualKey, repeatCount, flags);
    if (virtualKey == VK_GAMEPAD_MENU) OnStartButton(false);
}

void CSkyraidDlg::OnInputDeviceChange(unsigned short state) {
    CDialogEx::OnInputDeviceChange(state);
    if (state == GIDC_REMOVAL && g_gameState == GameState::Playing && m_heldPause == HeldPause::None) {
        HoldPause(HeldPause::GamepadGone);
    }
}

// Start is Enter on the title screen and Space on the game-over screen, held in the key
// latch for as long as the button is; during a game it is the pause key.
void CSkyraidDlg::OnStartButton(bool down) {
    if (!down) {
        if (m_nStartKey) platform::SetKeyDown(m_nStartKey, false, platform::KeySource::StartButton);
        m_nStartKey = 0;
        return;
    }
    switch (g_gameState) {
        case GameState::Title: m_nStartKey = VK_RETURN; break;
        case GameState::GameOver: m_nStartKey = VK_SPACE; break;
        case GameState::Playing: TogglePause(); return;
    }
    platform::SetKeyDown(m_nStartKey, true, platform::KeySource::StartButton);
}

void CSkyraidDlg::TogglePause() {
    if (m_heldPause != HeldPause::None) {
        ReleasePause();
    } else if (g_gameState == GameState::Playing) {
        HoldPause(HeldPause::Asked);
    }
}

void CSkyraidDlg::HoldPause(HeldPause why) {
    m_heldPause = why;
    const MyGameEngine* engine = MyGameEngine::s_pInstance;
    if (engine && !engine->IsPaused()) SendFocusChange(WM_KILLFOCUS);
    // The banner of a held pause, and below it why, when a gamepad went away.
    SetBanner(UI_TEXT(PAUSED), why == HeldPause::GamepadGone ? UI_TEXT(GAMEPAD_GONE) : nullptr);
}

void CSkyraidDlg::ReleasePause() {
    m_heldPause = HeldPause::None;
    SetBanner(m_bHasFocus ? nullptr : UI_TEXT(PAUSED), FocusLostLine());
    // Without the focus the game stays paused until the focus comes back.
    if (m_bHasFocus) SendFocusChange(WM_SETFOCUS);
}

void CSkyraidDlg::SendFocusChange(UINT message) {
    m_bOwnFocusChange = true;
    SendMessage(message);
    m_bOwnFocusChange = false;
}

void CSkyraidDlg::ToggleMute() {
    m_bMuted = !m_bMuted;
    platform::SetSoundMuted(m_bMuted);
    platform::Settings().SetInt(kMuteSetting, m_bMuted ? 1 : 0);
}
