#include "app/SkyraidApp.h"

#include <cstdio>
#include <optional>
#include <string_view>

#include "app/ReplayViewer.h"
#include "app/RunRecords.h"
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

    // A recording that cannot be read is a mistake on the command line: status 2.
    std::optional<ReplayViewer> viewer;
    if (!m_replayPath.empty()) {
        Recording recording;
        std::string error;
        if (!ReadRecording(m_replayPath, recording, error)) {
            std::fprintf(stderr, "skyraid: %s\n", error.c_str());
            m_nExitCode = 2;
            return FALSE;
        }
        viewer.emplace(std::move(recording), m_replayPath);
    }

    if (!AfxInitDisplay()) {
        char message[256];
        LoadStringUtf8(GetModuleHandleA(nullptr), IDP_DISPLAY_INIT_FAILED, message, sizeof message);
        AfxMessageBox(message, MB_OK | MB_ICONWARNING);
        m_nExitCode = 1;
        return FALSE;
    }

    RunRecords records;
    if (!viewer) records.Begin();

    CSkyraidDlg dlg(&records, viewer ? &*viewer : nullptr);
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;

    // The dialog has closed: end the program rather than start a message loop.
    return FALSE;
}

bool CSkyraidApp::ParseCommandLine(int argc, char** argv) {
    for (int i = 1; i < argc; i++) {
        const std::string_view arg = argv[i];
        if (arg == "--replay" && i + 1 < argc && m_replayPath.empty()) {
            m_replayPath = argv[++i];
        } else {
            std::fprintf(stderr,
                         "Usage: skyraid [--replay FILE]\n"
                         "  --replay FILE  watch a recording: Space plays it four times as fast, Esc ends\n");
            return false;
        }
    }
    return true;
}
