// A recording of a run, as text: a version line, the seed, then every event that reached
// the game, in order, and at the end a summary of the final state with a checksum of the
// whole run. docs/replay-format.md describes it line by line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "replay/run_tracker.h"

inline constexpr std::string_view kRecordingVersionLine = "skyraid-replay 1";

enum class ReplayLineKind {
    FrameTicks,   // f COUNT KEYS: COUNT frame ticks in a row, each polling KEYS
    StormTick,    // storm MS: a tick of the storm timer, MS after the run began
    FocusLost,    // focus-lost: the game is paused from the next frame tick on
    FocusGained,  // focus-gained: ... and runs again
    StartCommand, // start: the game menu's Start command
    Paint,        // paint: the window was painted on the game-over screen
    GameOver,     // over GAME score N ticks N check HEX: the last event ended a game
    End,          // end ticks N state S score N lives N magic N sprites N check HEX
};

struct ReplayLine {
    ReplayLineKind kind = ReplayLineKind::FrameTicks;
    int lineNumber = 0;  // in the file, from 1
    long count = 0;
    unsigned keys = 0;
    std::uint64_t ms = 0;
    GameResult game;  // GameOver
    RunSummary end;   // End
};

struct Recording {
    unsigned seed = 0;
    std::string date;  // as written; only for people
    std::vector<ReplayLine> lines;
    bool cutShort = false;  // the last line had no line end and was left out
    int lastLine = 0;       // the last whole line read
    bool complete = false;  // it has its end line
};

// False, with "NAME:LINE: what is wrong" in `error`, for a line that is not understood.
bool ParseRecording(std::string_view text, const std::string& name, Recording& recording,
                    std::string& error);

// The same, from a file; a missing or unreadable file is an error too.
bool ReadRecording(const std::string& path, Recording& recording, std::string& error);

// The number of the recording's first game that ended with `score` points after a game
// lasting `seconds` (as the table of high scores counts them); 0 when there is none.
int FindGameOver(const Recording& recording, int score, long seconds);

std::string FormatRecordingHeader(unsigned seed, std::string_view date);
// One line, with its line end.
std::string FormatReplayLine(const ReplayLine& line);
