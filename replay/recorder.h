// Records a run as it happens: every event that reaches the game goes into the text of
// the recording, which is written out whole (atomically) when the recorder starts, at
// each game over and at the end. After a crash the file holds the run up to its last
// game over.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "replay/recording.h"

class Recorder : public GameEventListener {
public:
    // `clockMs` tells the time since the run began, for the storm lines. With an empty
    // `file` the run is followed but not written.
    Recorder(std::filesystem::path file, unsigned seed, std::string_view date,
             std::function<std::uint64_t()> clockMs);

    void BeforeFrameTick() override;
    void BeforeStormTick() override;
    void BeforeStartCommand() override;
    void BeforePaint() override;
    void AfterEvent() override;

    // Called after a game over has been written out.
    void OnGameOver(std::function<void(const GameResult&)> handler) { m_onGameOver = std::move(handler); }
    // The end line, then the file written out. Call it while the game still exists.
    void Finish();
    // Writes the file out; false (said once on stderr) when it cannot be written.
    bool Flush();
    // Writes the file out as a whole run that ends here (with the end line of the run as
    // it stands), while the run goes on: the file written next holds more.
    bool FlushAsEnded();
    // Removes the file written so far; the next write makes it again.
    void RemoveFile();

    int GamesBegun() const { return m_tracker.GamesBegun(); }
    const std::filesystem::path& File() const { return m_file; }
    // The recording so far, as it would be written now.
    std::string Text() const;

private:
    void Append(const ReplayLine& line);
    void EndRun();
    ReplayLine EndLine() const;
    bool Write(const std::string& text);

    std::filesystem::path m_file;
    std::function<std::uint64_t()> m_clockMs;
    std::function<void(const GameResult&)> m_onGameOver;
    RunTracker m_tracker;
    std::string m_text;          // every line but the frame ticks being counted
    ReplayLine m_run;            // frame ticks with the same keys, count 0 when none
    bool m_paused = false;       // as the last frame tick found the engine
    bool m_finished = false;
    bool m_failed = false;       // said once
};
