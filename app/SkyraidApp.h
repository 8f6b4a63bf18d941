// The application object: starts the display, sets the view up from the settings and
// the command line, and runs the main dialog.
#pragma once

#include "app/command_line.h"
#include "platform/dialog.h"

class CSkyraidApp : public CWinApp {
public:
    CSkyraidApp();
    ~CSkyraidApp() override;

    BOOL InitInstance() override;

    CommandLine m_commandLine;  // read by main before InitInstance runs
};

extern CSkyraidApp theApp;
