#include "app/SkyraidApp.h"

#include "app/SkyraidDlg.h"
#include "app/resource.h"
#include "platform/resources.h"
#include "platform/templates.h"

CSkyraidApp theApp;

// Restart-manager support, common controls, ActiveX hosting, the shell and visual
// managers and the profile key of a Windows program have no counterpart here; the one
// start-up step with an effect the user sees is the check that the display works.
CSkyraidApp::CSkyraidApp() = default;

CSkyraidApp::~CSkyraidApp() = default;

BOOL CSkyraidApp::InitInstance() {
    CWinApp::InitInstance();

    if (!AfxInitDisplay()) {
        char message[256];
        LoadStringUtf8(GetModuleHandleA(nullptr), IDP_DISPLAY_INIT_FAILED, message, sizeof message);
        AfxMessageBox(message, MB_OK | MB_ICONWARNING);
        m_nExitCode = 1;
        return FALSE;
    }

    CSkyraidDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;

    // The dialog has closed: end the program rather than start a message loop.
    return FALSE;
}
