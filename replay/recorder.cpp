/*
 * Turns the events of a run into recording text held in memory, and saves by writing that whole
 * text again. Each Before method informs the tracker first and then notes the event; AfterEvent
 * asks the tracker whether that event ended a game. Frame ticks with equal keys are only counted
 * in m_run, and every other line goes through Append, which closes that count first so the order
 * of events is kept.
 */
#include "replay/recorder.h"

#include <cstdio>

#include "platform/user_files.h"
#include "replay/game_keys.h"

Recorder::Recorder(std::filesystem::path file, unsigned seed, std::string_view date,
                   std::function<std::uint64_t()> clockMs)
    : m_file(std::move(file)), m_clockMs(std::move(clockMs)), m_text(FormatRecordingHeader(seed, date)) {
    Flush();
}

void Recorder::Append(const ReplayLine& line) {
    EndRun();
    m_text += FormatReplayLine(line);
}

void Recorder::EndRun() {
    if (m_run.count == 0) return;
    m_text += FormatReplayLine(m_run);
    m_run.count = 0;
}

void Recorder::BeforeFrameTick() {
    m_tracker.BeforeFrameTick();
    // Whatever paused the engine (the focus going, the About box), the tick finds it so.
    const bool paused = m_tracker.WasPaused();
    if (paused != m_paused) {
        ReplayLine focus;
        focus.kind = paused ? ReplayLineKind::FocusLost : ReplayLineKind::FocusGained;
        Append(focus);
        m_paused = paused;
    }
    // A paused tick polls nothing.
    const unsigned keys = paused ? 0 : PolledKeys();
    // Three ticks with one key set and a fourth with another close a line with count 3 and begin a
    // new count at 1.
    if (m_run.count > 0 && m_run.keys != keys) EndRun();
    m_run.kind = ReplayLineKind::FrameTicks;
    m_run.keys = keys;
    m_run.count++;
}

void Recorder::BeforeStormTick() {
    m_tracker.BeforeStormTick();
    ReplayLine storm;
    storm.kind = ReplayLineKind::StormTick;
    storm.ms = m_clockMs ? m_clockMs() : 0;
    Append(storm);
}

void Recorder::BeforeStartCommand() {
    m_tracker.BeforeStartCommand();
    ReplayLine start;
    start.kind = ReplayLineKind::StartCommand;
    Append(start);
}

void Recorder::BeforePaint() {
    m_tracker.BeforePaint();
    // Only the game-over screen draws random numbers (the prompt's colour) when painted.
    if (g_gameState != GameState::GameOver) return;
    ReplayLine paint;
    paint.kind = ReplayLineKind::Paint;
    Append(paint);
}

void Recorder::AfterEvent() {
    m_tracker.AfterEvent();
    const std::optional<GameResult>& ended = m_tracker.GameJustEnded();
    // Once the end line is in, no game over may be added: the parser refuses events after it.
    if (!ended || m_finished) return;
    ReplayLine over;
    over.kind = ReplayLineKind::GameOver;
    over.game = *ended;
    Append(over);
    Flush();
    if (m_onGameOver) m_onGameOver(*ended);
}

ReplayLine Recorder::EndLine() const {
    ReplayLine end;
    end.kind = ReplayLineKind::End;
    end.end = m_tracker.Summary();
    return end;
}

void Recorder::Finish() {
    if (m_finished) return;
    Append(EndLine());
    m_finished = true;
    Flush();
}

std::string Recorder::Text() const {
    // The open count is shown but not closed, so a save after 3 equal ticks writes f 3 and one
    // after 5 writes f 5, not two lines.
    return m_run.count > 0 ? m_text + FormatReplayLine(m_run) : m_text;
}

bool Recorder::Flush() { return Write(Text()); }

// The end line goes only into the written copy; m_text stays open for further events.
bool Recorder::FlushAsEnded() { return m_finished ? Flush() : Write(Text() + FormatReplayLine(EndLine())); }

void Recorder::RemoveFile() {
    std::error_code ignored;
    if (!m_file.empty()) std::filesystem::remove(m_file, ignored);
}

bool Recorder::Write(const std::string& text) {
    if (m_file.empty()) return false;
    std::string error;
    if (platform::WriteFileAtomically(m_file, text, &error)) return true;
    if (!m_failed) std::fprintf(stderr, "skyraid: the recording cannot be saved: %s\n", error.c_str());
    // Never reset, so a failure after a later success is not reported again.
    m_failed = true;
    return false;
}
