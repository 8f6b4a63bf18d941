/*
 * Replays a parsed recording by sending its lines back into the game as timer ticks, commands and
 * paints. Lines are taken in file order, but a frame-tick line only loads a count and a key set,
 * which PlayFrame then spends one tick per call. Game-over and end lines send the game nothing:
 * they compare what the tracker has seen with the recorded figures. A mismatch is noted and the
 * replay goes on, so Report can list them together once it is over.
 */
#include "replay/player.h"

#include "platform/messages.h"
#include "replay/game_keys.h"

// Only a reference to the recording is kept, so the recording must outlive the player.
Player::Player(const Recording& recording, PlatformWindow* window) : m_recording(recording), m_window(window) {
    SetGameEventListener(&m_tracker);
}

// The listener is a member of this object, so it is unhooked here before it is destroyed.
Player::~Player() { SetGameEventListener(nullptr); }

bool Player::PlayFrame() {
    // With the lines storm, paint, f 3, the first call plays all three and runs one tick; the next
    // two calls only count m_left down from 2 to 0.
    while (m_left == 0) {
        if (m_next >= m_recording.lines.size()) return false;
        PlayLine(m_recording.lines[m_next++]);
    }
    m_left--;
    RunFrameTick(m_keys);
    return true;
}

void Player::PlayLinesBeforeNextTick() {
    // While ticks are still owed nothing is played, as the next line belongs after them.
    while (m_left == 0 && m_next < m_recording.lines.size() &&
           m_recording.lines[m_next].kind != ReplayLineKind::FrameTicks) {
        PlayLine(m_recording.lines[m_next++]);
    }
}

void Player::PlayLine(const ReplayLine& line) {
    switch (line.kind) {
        case ReplayLineKind::FrameTicks:
            m_left = line.count;
            m_keys = line.keys;
            break;
        case ReplayLineKind::StormTick:
            DispatchTimer(kStormTimerId);
            if (m_onStorm) m_onStorm(line.ms);
            break;
        // Only remembered here; RunFrameTick tells the engine before each tick.
        case ReplayLineKind::FocusLost: m_paused = true; break;
        case ReplayLineKind::FocusGained: m_paused = false; break;
        case ReplayLineKind::StartCommand: DispatchStartCommand(); break;
        case ReplayLineKind::Paint: DispatchWindowEvent(m_window, WM_PAINT); break;
        case ReplayLineKind::GameOver:
        case ReplayLineKind::End: Check(line); break;
    }
}

void Player::RunFrameTick(unsigned keys) {
    // The recording decides the focus and the keys; the real ones (someone watching in
    // the window) are put back afterwards.
    MyGameEngine::HandleEvent(SkyraidHooks(), m_window, m_paused ? WM_KILLFOCUS : WM_SETFOCUS);
    const unsigned real = PolledKeys();
    FeedKeys(keys);
    DispatchTimer(kFrameTimerId);
    FeedKeys(real);
    // Paused ticks count too.
    m_tick++;
}

void Player::Check(const ReplayLine& line) {
    const std::string at = "line " + std::to_string(line.lineNumber) + ": ";
    if (line.kind == ReplayLineKind::GameOver) {
        m_gamesChecked++;
        const std::optional<GameResult>& ended = m_tracker.GameJustEnded();
        if (!ended) {
            m_mismatches.push_back(at + "the recording ends game " + std::to_string(line.game.number) +
                                   " here, the replay does not");
        } else if (ended->number != line.game.number || ended->score != line.game.score ||
                   ended->ticks != line.game.ticks || ended->check != line.game.check) {
            m_mismatches.push_back(at + "game " + std::to_string(line.game.number) + " ended with " +
                                   std::to_string(line.game.score) + " points, the replay's with " +
                                   std::to_string(ended->score) +
                                   (ended->check != line.game.check ? " (checksums differ)" : ""));
        }
        return;
    }
    const RunSummary now = m_tracker.Summary();
    const RunSummary& want = line.end;
    m_endChecked = true;
    if (now.ticks != want.ticks || now.state != want.state || now.score != want.score ||
        now.lives != want.lives || now.magic != want.magic || now.sprites != want.sprites ||
        now.check != want.check) {
        // The recorded line is copied and given the replay's summary, so the message has the same
        // form as the file's end line and the two can be compared word by word. The line end is
        // then dropped to fit inside the quotes.
        ReplayLine replayed = line;
        replayed.end = now;
        std::string got = FormatReplayLine(replayed);
        got.pop_back();
        m_mismatches.push_back(at + "the replay ends with \"" + got + "\"");
    }
}

std::vector<std::string> Player::Report() const {
    std::vector<std::string> report = m_mismatches;
    if (m_recording.cutShort) {
        report.push_back("the last line is cut short; replayed up to line " +
                         std::to_string(m_recording.lastLine));
    }
    if (!m_recording.complete) {
        report.push_back("the recording stops at line " + std::to_string(m_recording.lastLine) +
                         " without its end line (the program did not end normally); replayed up to there");
    } else if (Verified()) {
        report.push_back("verified, " + std::to_string(m_tick) + " ticks");
    }
    return report;
}
