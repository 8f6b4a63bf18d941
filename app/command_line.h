// The program's command line. Each option is one row of a table (command_line.cpp): to
// add one, add a field here and a row there.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/features.h"
#include "platform/language.h"

struct ScaleChoice {
    int factor = 0;  // a whole factor; 0: the largest that fits the screen
    bool fit = false;
    bool operator==(const ScaleChoice&) const = default;
};

// "auto", "fit" or a whole factor from 1 to platform::kLargestScale, as the command line
// and the settings file write it.
std::optional<ScaleChoice> ParseScale(std::string_view text);
std::string ScaleText(ScaleChoice scale);

// "zh" (Chinese), "en" (English) or "auto" (Neutral: the system's language), as the
// command line and the settings file write it.
std::optional<platform::Language> ParseLanguage(std::string_view text);

// An option of an address (the page's) left out, the program going on without it.
struct SkippedOption {
    std::string option;  // "--scale"
    std::string text;    // as the address would write it: "scale=abc"
    bool unknown = false;
    std::string why;     // the line a command line would have ended with
};

struct CommandLine {
    std::optional<ScaleChoice> scale;
    std::optional<bool> fullscreen;
    std::optional<platform::Language> language;
    std::vector<SkippedOption> skipped;
    std::string replayPath;  // empty: play, not watch a recording
    int replayGame = 0;      // the recording's game to start watching at; 0: its start
    int idleSeconds = 0;     // the title screen as it is after this long left alone
    std::string hallOfFame;  // the hall of fame's address for this run; empty: the settings'
    std::string player;      // the name to register for this run; empty: the settings'
};

enum class CommandLineResult { Run, Help, Version, Features, Error };

// On Error, `error` is the one line to show (without the program's name). An option
// for something the build's backend cannot do (`features`) is an error too. With
// `skipBad` (an address's options) no option is an error: a bad one is left out, its
// default kept, and noted in `options.skipped`.
CommandLineResult ParseCommandLine(int argc, const char* const* argv, CommandLine& options, std::string& error,
                                   platform::FeatureSet features = platform::FeatureSet::All(),
                                   bool skipBad = false);
// The usage of this build: its options, its keys, and where its settings are kept
// (`settingsFolder`, as the user would write it on this system).
void PrintUsage(platform::FeatureSet features, const std::string& settingsFolder);
void PrintVersion();
// The features on one line, as --features prints them.
void PrintFeatures(platform::FeatureSet features);
