#include "app/ReplayViewer.h"

#include <cstdio>

#include "game/game.h"
#include "platform/gdi.h"
#include "platform/keyboard.h"
#include "platform/window.h"

namespace {

constexpr int kFastForward = 4;

}  // namespace

ReplayViewer::ReplayViewer(Recording recording, std::string name)
    : m_recording(std::move(recording)), m_name(std::move(name)) {
    SetFixedSeed(m_recording.seed);
    SetBestScore(std::nullopt);
}

ReplayViewer::~ReplayViewer() = default;

void ReplayViewer::Start(PlatformWindow* window) { m_pPlayer = std::make_unique<Player>(m_recording, window); }

void ReplayViewer::OnFrameTimer() {
    if (!m_pPlayer || m_bOver) return;
    const int frames = (GetLatchedKeyState(VK_SPACE) & 0x8000) ? kFastForward : 1;
    for (int i = 0; i < frames; i++) {
        if (!m_pPlayer->PlayFrame()) {
            m_bOver = true;
            SayHowItEnded();
            break;
        }
    }
    platform::EndKeyPoll();
}

void ReplayViewer::Repaint(PlatformWindow* window) {
    if (!g_hOffscreenDC) return;
    HDC hdc = GetDC(window);
    BitBlt(hdc, 0, 0, 600, 450, g_hOffscreenDC, 0, 0, SRCCOPY);
    ReleaseDC(window, hdc);
}

void ReplayViewer::SayHowItEnded() {
    for (const std::string& line : m_pPlayer->Report()) {
        std::fprintf(stderr, "skyraid: %s: %s\n", m_name.c_str(), line.c_str());
    }
}
