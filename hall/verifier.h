// Plays a submitted recording with the game's own code, nothing shown, and says which of
// its games it proves. A game counts only when the replay ends it exactly as its "over"
// line says (the rule of skyraid-sim --verify); a recording cut short by a crash proves
// the games up to its last game over.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ProvenGame {
    int game = 0;
    int score = 0;
    long ticks = 0;
};

struct Verdict {
    bool accepted = false;
    std::string reason;  // why not, or a word on what was proven
    std::vector<ProvenGame> games;
};

struct VerifyLimits {
    long maxTicks = 6L * 60 * 60 * 25;  // six hours of 40 ms frame ticks
    double cpuSeconds = 60;             // of the verifying thread
};

// What can be told without playing: a version of the rules this server does not know,
// text that is not a recording, more ticks than the limit. Nothing when it may be played.
// Safe on any thread.
std::optional<std::string> Precheck(std::string_view text, const VerifyLimits& limits);

// Not reentrant: the game keeps its state in globals, so one verification at a time per
// process.
Verdict VerifyRecording(std::string_view text, const VerifyLimits& limits);
