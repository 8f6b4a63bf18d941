// The backend of a program with no display and no sound card (the simulator, the tests):
// each window is a picture in memory that nobody sees, no input ever comes, and the
// message loop only waits for the timers, on the machine's steady clock. A dialog
// runs modally as on the screen, its timers ticking; the sound requests go nowhere.
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "platform/common/backend.h"
#include "platform/drawn/dialog_window.h"
#include "platform/common/timer_queue.h"

namespace platform {
namespace {

bool g_quitRequested = false;

}  // namespace

std::unique_ptr<SoundBackend> StartBackend() { return nullptr; }

void StopBackend() {}

bool GamepadsAvailable() { return false; }

struct DialogWindow::Native {
    OwnedPixels canvas;
};

void DialogWindow::NativeDeleter::operator()(Native* native) const { delete native; }

bool DialogWindow::CreateNative(PixelSize picture) {
    m_native.reset(new Native{OwnedPixels(picture.w, picture.h)});
    return true;
}

const Pixels& DialogWindow::Canvas() const { return m_native->canvas.View(); }

void DialogWindow::ShowCanvas() {}

void DialogWindow::OnFrameDrawn() {}

void DialogWindow::Show() {
    m_bShown = true;
    Present();
}

void DialogWindow::TakeFocus() {}

void DialogWindow::SetIcon(HICON) {}

void DialogWindow::SetCaption(const char*) {}

void DialogWindow::MoveToCorner() {}

void DialogWindow::OnViewKey(int) {}

std::uint64_t WindowClock() {
    using namespace std::chrono;
    static const steady_clock::time_point start = steady_clock::now();
    return std::uint64_t(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

void PumpMessages(const std::function<bool()>& done) {
    const std::optional<std::uint64_t> next = Timers().NextDeadline();
    if (!next) {
        // No input comes here: with no timer left, nothing could ever end the loop.
        std::fprintf(stderr, "skyraid: a window waits with no timer and no input; the run ends\n");
        g_quitRequested = true;
        return;
    }
    const std::uint64_t now = WindowClock();
    if (*next > now) std::this_thread::sleep_for(std::chrono::milliseconds(*next - now));
    SendDueTicks(WindowClock(), [&done] { return done() || g_quitRequested; });
}

bool QuitRequested() { return g_quitRequested; }

}  // namespace platform

BOOL AfxInitDisplay() { return TRUE; }

int AfxMessageBox(LPCSTR text, UINT) {
    std::fprintf(stderr, "skyraid: %s\n", text ? text : "");
    return IDOK;
}
