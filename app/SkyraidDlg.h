// The main window: a dialog whose client area is the play field. Every message it
// receives goes to the engine's event entry first; it runs the frame timer and the
// storm timer, and carries the game menu and the About entries.
#pragma once

#include "platform/dialog.h"

class CSkyraidDlg : public CDialogEx {
public:
    CSkyraidDlg();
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

private:
    HICON m_hIcon;
};
