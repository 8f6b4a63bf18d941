// A dialog that hands its window to a function on the window's first timer tick, shown
// and with its message loop running, and ends with 1 when the function returns: for
// checks and timings that need a real window of the drawn backends.
#pragma once

#include <functional>
#include <utility>

#include "platform/dialog.h"

class CFirstTickDlg : public CDialogEx {
  public:
    CFirstTickDlg(UINT templateId, std::function<void(PlatformWindow&)> run)
        : CDialogEx(templateId), m_run(std::move(run)) {}

  protected:
    BOOL OnInitDialog() override {
        SetTickTimer(kTimer, 1);
        return TRUE;
    }
    void OnTimer(UINT_PTR id) override {
        if (id != kTimer) return;
        KillTickTimer(kTimer);
        m_run(*GetPlatformWindow());
        EndDialog(1);
    }

  private:
    static constexpr UINT_PTR kTimer = 1;
    std::function<void(PlatformWindow&)> m_run;
};
