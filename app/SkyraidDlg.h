// The main window: a dialog whose client area is the play field. Every message it
// receives goes to the engine's event entry first; it runs the frame timer and the
// storm timer, and carries the game menu and the About entries. P, the Pause key or a
// gamepad's Start pause a game the way losing the focus does; M mutes the sound.
#pragma once

#include "platform/dialog.h"

class HallClient;
class ReplayViewer;
class RunRecords;

class CSkyraidDlg : public CDialogEx {
public:
    // With `records`, the run is recorded and the high scores kept; with `viewer`, the
    // window plays a recording instead of the player's game. A game opens on its title
    // screen as it is after `idleTicks` frame ticks left alone.
    explicit CSkyraidDlg(RunRecords* records = nullptr, ReplayViewer* viewer = nullptr, long idleTicks = 0);
    ~CSkyraidDlg() override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;

    void OnSysCommand(UINT id, LPARAM lParam) override;
    void OnTimer(UINT_PTR id) override;
    void OnKeyDown(UINT virtualKey, UINT repeatCount, UINT flags) override;
    void OnKeyUp(UINT virtualKey, UINT repeatCount, UINT flags) override;
    void OnInputDeviceChange(unsigned short state) override;
    BOOL OnCommand(UINT id) override;
    BOOL OnUpdateCommand(UINT id, CCmdUI* state) override;

    void OnOkCommand();
    void OnAboutCommand();
    void OnStartCommand();
    void OnUpdateStartCommand(CCmdUI* state);
    void OnHighScoresCommand();
    void OnHallCommand();

private:
    // Why the game holds a pause of its own, on top of the focus: the player asked for it,
    // or a gamepad went away during a game.
    enum class HeldPause { None, Asked, GamepadGone };

    void TogglePause();
    void HoldPause(HeldPause why);
    void ReleasePause();
    // Hands the game a focus change of our own, by the road every focus change takes.
    void SendFocusChange(UINT message);
    void OnStartButton(bool down);
    void ToggleMute();
    // Runs one of our dialogs modally over the window.
    void RunModal(CDialogEx& dialog);
    // The hall of fame's client, when the run sends to one.
    HallClient* Hall() const;
    void AskNameIfWanted();
    // The line under "暂停" while the window lacks the focus, or null.
    const char* FocusLostLine() const;

    HICON m_hIcon;
    RunRecords* m_pRecords;
    ReplayViewer* m_pViewer;
    long m_nIdleTicks;
    HeldPause m_heldPause = HeldPause::None;
    bool m_bHasFocus = true;          // as the window last heard from the system
    bool m_bOwnFocusChange = false;   // SendFocusChange is at work
    int m_nStartKey = 0;              // the key the gamepad's Start holds down, or 0
    bool m_bMuted = false;
    int m_nOpenDialogs = 0;           // our modal dialogs open over the window
};
