// Plays a recording back through the same road the window's events take, one frame tick
// at a time, and checks each game over and the end against what was recorded.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "replay/recording.h"

class Player {
public:
    // The game must have been started up (WM_CREATE) in `window` with the recording's
    // seed. The player follows the run until it is destroyed.
    Player(const Recording& recording, PlatformWindow* window);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Plays the events up to and including the next frame tick: true when one ran, false
    // once the recording is over.
    bool PlayFrame();
    // Called after each storm tick with the time the recording gives it.
    void OnStormTick(std::function<void(std::uint64_t ms)> handler) { m_onStorm = std::move(handler); }

    // Plays the lines that follow the last frame tick, up to the next one: the check of a
    // game that has just ended among them.
    void PlayLinesBeforeNextTick();

    long Tick() const { return m_tick; }
    // The recorded run stood still (its window had lost the focus) in the last tick.
    bool Paused() const { return m_paused; }
    // How many of the recording's game overs have been checked.
    int GamesChecked() const { return m_gamesChecked; }
    bool AtEnd() const { return m_next >= m_recording.lines.size() && m_left == 0; }
    // What did not match, one message a line ("line N: ...").
    const std::vector<std::string>& Mismatches() const { return m_mismatches; }
    // The end line was reached and everything matched.
    bool Verified() const { return m_endChecked && m_mismatches.empty(); }

    // What to tell someone once the recording is over: every mismatch, a line cut short, a
    // missing end line, or that it verified.
    std::vector<std::string> Report() const;

private:
    void PlayLine(const ReplayLine& line);
    void RunFrameTick(unsigned keys);
    void Check(const ReplayLine& line);

    const Recording& m_recording;
    PlatformWindow* m_window;
    RunTracker m_tracker;
    std::function<void(std::uint64_t)> m_onStorm;
    std::size_t m_next = 0;      // the next line to play
    long m_left = 0;             // frame ticks still to run of the current f line
    unsigned m_keys = 0;
    bool m_paused = false;
    long m_tick = 0;
    bool m_endChecked = false;
    int m_gamesChecked = 0;
    std::vector<std::string> m_mismatches;
};
