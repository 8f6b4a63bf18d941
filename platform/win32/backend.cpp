// The start and end of a run on Windows, and the message box.
#include "platform/win32/backend.h"

#include <commctrl.h>

#include <cstdio>
#include <string>

#include "platform/common/backend.h"
#include "platform/dialog.h"
#include "platform/win32/winmm_sound.h"

namespace {

using platform::win32::Narrow;
using platform::win32::Widen;

std::wstring ProgramName() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name(path, length < MAX_PATH ? length : 0);
    name = name.substr(name.find_last_of(L"\\/") + 1);
    name = name.substr(0, name.find_last_of(L'.'));
    return name.empty() ? L"skyraid" : name;
}

}  // namespace

namespace platform {

std::unique_ptr<SoundBackend> StartBackend() {
    // A millisecond timer resolution, for the frame timer's deadlines.
    timeBeginPeriod(1);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    win32::WatchKeyboard();
    return std::make_unique<win32::WinmmSound>();
}

void StopBackend() {
    win32::StopWatchingKeyboard();
    timeEndPeriod(1);
}

}  // namespace platform

// A Windows desktop always has its display.
BOOL AfxInitDisplay() { return TRUE; }

int AfxMessageBox(LPCSTR text, UINT type) {
    const std::wstring caption = ProgramName();
    std::fprintf(stderr, "%s: %s\n", Narrow(caption).c_str(), text ? text : "");
    return MessageBoxW(nullptr, Widen(text ? text : "").c_str(), caption.c_str(),
                       MB_OK | (type & MB_ICONWARNING));
}
