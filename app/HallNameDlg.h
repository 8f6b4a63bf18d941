// The hall of fame's name dialog, opened the first time a run is to be sent and no name
// is registered: the name spelt with the keyboard, or with a pad alone as on an arcade
// machine, then registered by the hall's worker while the dialog waits, its keys still
// answered. A name the hall will not take is said, and another asked for.
#pragma once

#include <string>

#include "app/hall/HallClient.h"
#include "app/hall/name_editor.h"
#include "platform/dialog.h"

class CHallNameDlg : public CDialogEx {
public:
    CHallNameDlg(HallClient& hall, NameWanted why);

    INT_PTR DoModal() override;

protected:
    BOOL OnInitDialog() override;
    void OnKeyDown(UINT virtualKey, UINT repeatCount, UINT flags) override;
    void OnTimer(UINT_PTR id) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void ShowWhy(const NameWanted& why);
    void ShowName();

    HallClient& m_hall;
    NameWanted m_why;
    NameEditor m_editor;
    bool m_waiting = false;  // the worker is registering the name
    std::string m_prompt;
    std::string m_shown;
};
