// The simulator's command line. Each option is one row of a table (options.cpp): to add
// one, add a field here and a row there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Shot {
    long tick;         // after this frame tick; 0 for the window as start-up left it
    std::string path;  // a PNG file
};

struct SimOptions {
    unsigned seed = 1;
    bool seedGiven = false;
    long ticks = 250;
    bool ticksGiven = false;
    std::string inputPath;  // empty: no keys at all
    std::string replayPath;  // a recording to play instead of a seed and a script
    bool verify = false;
    std::string recordPath;  // where to write a recording of the run
    bool dump = false;
    bool quiet = false;
    bool allPairsCollisions = false;
    bool unseen = false;  // nothing drawn
    std::vector<Shot> shots;
};

enum class ParseResult { Run, Help, Error };

// On Error, `error` says what was wrong.
ParseResult ParseCommandLine(int argc, char** argv, SimOptions& options, std::string& error);
void PrintUsage();
