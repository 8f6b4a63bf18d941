// The main window: a dialog whose client area is the play field. Every message it
// receives goes to the engine's event entry first; it runs the frame timer and the
// storm timer, and carries the game menu and the About entries.
#pragma once

#include "platform/dialog.h"

class ReplayViewer;
class RunRecords;

class CSkyraidDlg : public CDialogEx {
public:
    // With `records`, the run is recorded and the high scores kept; with `viewer`, the
    // window plays a recording instead of the player's game.
    explicit CSkyraidDlg(RunRecords* records = nullptr, ReplayViewer* viewer = nullptr);
    ~CSkyraidDlg() override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;

    void OnSysCommand(UINT id, LPARAM lParam) override;
    void OnTimer(UINT_PTR id) override;
    BOOL OnCommand(UINT id) override;
    BOOL OnUpdateCommand(UINT id, CCmdUI* state) override;

    void OnOkCommand();
    void OnAboutCommand();
    void OnStartCommand();
    void OnUpdateStartCommand(CCmdUI* state);
    void OnHighScoresCommand();

private:
    HICON m_hIcon;
    RunRecords* m_pRecords;
    ReplayViewer* m_pViewer;
};
