// The About box: the icon, the name and version, and the makers. Everything it does is
// a dialog's default behaviour: OK, Enter, Esc and its close box end it.
#pragma once

#include "app/resource.h"
#include "platform/dialog.h"

class CAboutDlg : public CDialogEx {
public:
    CAboutDlg() : CDialogEx(IDD_ABOUTBOX) {}
};
