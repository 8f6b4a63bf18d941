// The application object: starts the display and runs the main dialog.
#pragma once

#include "platform/dialog.h"

class CSkyraidApp : public CWinApp {
public:
    CSkyraidApp();
    ~CSkyraidApp() override;

    BOOL InitInstance() override;
};

extern CSkyraidApp theApp;
