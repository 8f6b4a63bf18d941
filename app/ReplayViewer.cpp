#include "app/ReplayViewer.h"

#include <cstdio>
#include <vector>

#include "game/game.h"
#include "lang/texts.h"
#include "platform/crt.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/keyboard.h"
#include "platform/window.h"

namespace {

constexpr int kFastForward = 4;
// Unseen frames run for this long in each tick of the frame timer, so that the window
// still answers (Esc, its close box) meanwhile.
constexpr DWORD kSkipSliceMs = kFrameTimerMs - 10;

// Fills a printf format of the catalogue with one number.
std::string WithNumber(const char* format, int number) {
    char text[160];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

}  // namespace

ReplayViewer::ReplayViewer(Recording recording, std::string name, int firstGame)
    : m_recording(std::move(recording)), m_name(std::move(name)), m_firstGame(firstGame) {
    SetFixedSeed(m_recording.seed);
    SetBestScore(std::nullopt);
}

ReplayViewer::~ReplayViewer() = default;

void ReplayViewer::Start(CDialogEx* dialog) {
    m_pDialog = dialog;
    m_pPlayer = std::make_unique<Player>(m_recording, dialog->GetPlatformWindow());
    m_bSkipping = m_firstGame > 1;
}

std::string ReplayViewer::Caption() const {
    // The date as written, "2026-12-17 05:03:11", without its seconds; a recording may
    // have none.
    std::vector<std::string> parts;
    if (!m_recording.date.empty()) parts.push_back(m_recording.date.substr(0, 16));
    if (m_firstGame >= 1) {
        parts.push_back(WithNumber(UI_TEXT(VIEWER_GAME), m_firstGame));
        for (const ReplayLine& line : m_recording.lines) {
            if (line.kind == ReplayLineKind::GameOver && line.game.number == m_firstGame) {
                parts.push_back(WithNumber(UI_TEXT(VIEWER_SCORE), line.game.score));
            }
        }
    }
    std::string caption = UI_TEXT(VIEWER_CAPTION);
    for (std::size_t i = 0; i < parts.size(); i++) caption += (i == 0 ? " " : ", ") + parts[i];
    return caption;
}

void ReplayViewer::OnFrameTimer() {
    if (!m_pPlayer) return;
    const bool space = GetLatchedKeyState(VK_SPACE) & 0x8000;
    if (m_bOver) {
        // Space pressed anew ends the watching, as the game-over screen's prompt says;
        // Space still held from fast-forwarding does not.
        m_bClosing = m_bClosing || (space && m_bSpaceUpSinceOver);
        m_bSpaceUpSinceOver = m_bSpaceUpSinceOver || !space;
    } else if (m_bSkipping) {
        SkipAhead();
    } else {
        for (int i = 0; i < (space ? kFastForward : 1) && !m_bOver; i++) PlayFrame();
        // While the recorded window had lost the focus its game stood still: no need to
        // watch that for as long.
        const DWORD start = GetTickCount();
        while (!m_bOver && m_pPlayer->Paused() && DWORD(GetTickCount() - start) < kSkipSliceMs) PlayFrame();
    }
    platform::EndKeyPoll();
}

void ReplayViewer::PlayFrame() {
    const GameState before = g_gameState;
    if (!m_pPlayer->PlayFrame()) {
        SayHowItEnded();
        return;
    }
    CountGameOver(before);
    if (m_firstGame >= 1 && m_gamesOver >= m_firstGame) {
        m_pPlayer->PlayLinesBeforeNextTick();  // the watched game's check
        SayHowItEnded();
    }
}

void ReplayViewer::SkipAhead() {
    if (m_pPlayer->Tick() == 0) {
        // Said over the frame shown now; nothing more shows until the game to watch.
        m_pDialog->SetBanner(UI_TEXT(VIEWER_SKIP), WithNumber(UI_TEXT(VIEWER_SKIP_LINE), m_firstGame).c_str());
        m_pDialog->SetRedraw(FALSE);
    }
    const DWORD start = GetTickCount();
    while (!ReachedFirstGame() && DWORD(GetTickCount() - start) < kSkipSliceMs) {
        const GameState before = g_gameState;
        if (!m_pPlayer->PlayFrame()) {
            m_bOver = true;
            break;
        }
        CountGameOver(before);
    }
    if (!ReachedFirstGame() && !m_bOver) return;
    m_bSkipping = false;
    m_pDialog->SetBanner(nullptr);
    m_pDialog->SetRedraw(TRUE);
    if (m_bOver) SayHowItEnded();
}

bool ReplayViewer::ReachedFirstGame() const {
    return m_gamesOver >= m_firstGame - 1 && g_gameState == GameState::Playing;
}

void ReplayViewer::CountGameOver(GameState before) {
    if (before == GameState::Playing && g_gameState == GameState::GameOver) m_gamesOver++;
}

void ReplayViewer::Repaint(PlatformWindow* window) {
    if (!g_hOffscreenDC) return;
    HDC hdc = GetDC(window);
    BitBlt(hdc, 0, 0, 600, 450, g_hOffscreenDC, 0, 0, SRCCOPY);
    ReleaseDC(window, hdc);
}

void ReplayViewer::SayHowItEnded() {
    m_bOver = true;
    // Watching one game, that game is what must match: the run may go on after it, or
    // still be being recorded.
    const bool watchedGame = m_firstGame >= 1 && m_pPlayer->GamesChecked() >= m_firstGame;
    const bool verified = watchedGame ? m_pPlayer->Mismatches().empty() : m_pPlayer->Verified();
    std::vector<std::string> report = m_pPlayer->Mismatches();
    if (!watchedGame) {
        report = m_pPlayer->Report();
    } else if (verified) {
        report.push_back("game " + std::to_string(m_firstGame) + " verified");
    }
    for (const std::string& line : report) std::fprintf(stderr, "skyraid: %s: %s\n", m_name.c_str(), line.c_str());
    const char* line = verified                              ? UI_TEXT(VIEWER_VERIFIED)
                       : !m_pPlayer->Mismatches().empty()    ? UI_TEXT(VIEWER_MISMATCH)
                                                             : UI_TEXT(VIEWER_INCOMPLETE);
    m_pDialog->SetBanner(UI_TEXT(VIEWER_END), line);
}
