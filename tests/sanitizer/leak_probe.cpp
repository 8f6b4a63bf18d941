// Starts the display, draws with the platform's bitmaps and text, asks for sound, and
// ends as the program does. With --forget-bitmap it leaves one bitmap undeleted, which
// LeakSanitizer must report whatever it is told about the system libraries' own leaks.
#include <cstring>

#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/sound.h"

namespace {

class ProbeApp : public CWinApp {
public:
    bool m_bForgetBitmap = false;

    BOOL InitInstance() override {
        if (!AfxInitDisplay()) {
            m_nExitCode = 2;
            return FALSE;
        }
        mciSendStringA("open musics\\none.mid alias probe", nullptr, 0, nullptr);
        PlaySoundAsync("musics\\none.wav");
        HDC hdc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateCompatibleBitmap(hdc, 64, 16);
        HGDIOBJ old = SelectObject(hdc, bitmap);
        GbkTextOut(hdc, 0, 0, "Probe", 5);
        SelectObject(hdc, old);
        DeleteDC(hdc);
        DeleteObject(bitmap);
        // Nothing is ever copied onto this one: SDL's record of a copy's destination
        // would keep the lost bitmap's pixels reachable.
        HBITMAP forgotten = CreateCompatibleBitmap(nullptr, 32, 32);
        if (!m_bForgetBitmap) DeleteObject(forgotten);
        return FALSE;
    }
};

ProbeApp theApp;

}  // namespace

int main(int argc, char** argv) {
    theApp.m_bForgetBitmap = argc > 1 && std::strcmp(argv[1], "--forget-bitmap") == 0;
    return AfxWinMain();
}
