// The program's command line. Each option is one row of a table (command_line.cpp): to
// add one, add a field here and a row there.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct ScaleChoice {
    int factor = 0;  // a whole factor; 0: the largest that fits the screen
    bool fit = false;
    bool operator==(const ScaleChoice&) const = default;
};

// "auto", "fit" or a whole factor from 1 to platform::kLargestScale, as the command line
// and the settings file write it.
std::optional<ScaleChoice> ParseScale(std::string_view text);
std::string ScaleText(ScaleChoice scale);

struct CommandLine {
    std::optional<ScaleChoice> scale;
    std::optional<bool> fullscreen;
    std::string replayPath;  // empty: play, not watch a recording
    int replayGame = 0;      // the recording's game to start watching at; 0: its start
};

enum class CommandLineResult { Run, Help, Version, Error };

// On Error, `error` is the one line to show (without the program's name).
CommandLineResult ParseCommandLine(int argc, const char* const* argv, CommandLine& options, std::string& error);
void PrintUsage();
void PrintVersion();
