// Running skyraid-sim from a test, and reading its dump.
#pragma once

#include <string>
#include <vector>

struct SimResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the simulator with `args`; a non-empty `script` is passed with --input.
SimResult RunSim(const std::string& args, const std::string& script = "");
// A fresh path in the tests' scratch folder.
std::string ScratchPath(const std::string& name);

struct SpriteLine {
    int image, left, top, vx, vy, frame;
    bool dying;
    friend bool operator==(const SpriteLine&, const SpriteLine&) = default;
};

struct TickLine {
    long tick = 0;
    std::string state;
    int score = 0, lives = 0, magic = 0, fire = 0;
    std::vector<SpriteLine> sprites;
    // Sound requests printed since the previous tick: for tick 1 those of start-up too.
    std::vector<std::string> sounds;

    std::vector<SpriteLine> Of(int image) const;
};

struct StormLine {
    long ms;
    int magic;
    long afterTick;  // the frame tick whose line came before it
};

struct Dump {
    std::vector<TickLine> ticks;  // ticks[i] is tick i + 1
    std::vector<StormLine> storms;
    std::vector<std::string> leftoverSounds;  // after the last tick
    std::string summary;

    const TickLine& Tick(long t) const { return ticks.at(std::size_t(t - 1)); }
};

// Fails the calling test (and returns what it could read) on a line it does not know.
Dump ParseDump(const std::string& out);
