// The application object: starts the display and runs the main dialog.
#pragma once

#include <string>

#include "platform/dialog.h"

class CSkyraidApp : public CWinApp {
public:
    CSkyraidApp();
    ~CSkyraidApp() override;

    BOOL InitInstance() override;

    // The command line: nothing, or --replay FILE. False, with a line on stderr, for
    // anything else.
    bool ParseCommandLine(int argc, char** argv);

private:
    std::string m_replayPath;
};

extern CSkyraidApp theApp;
