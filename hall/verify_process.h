// A verification in a child process of its own. The game keeps state in globals that a
// second start-up in the same process does not all set afresh, so each run is replayed by
// a fresh copy of the program (this executable again, run with --verify-child: a fork
// alone would inherit locks other threads held). The child also bounds the replay's CPU
// time for good (RLIMIT_CPU), and a recording that crashed the game would take only the
// child down.
#pragma once

#include "verifier.h"

inline constexpr const char* kVerifyChildOption = "--verify-child";

Verdict VerifyInChild(std::string_view text, const VerifyLimits& limits);

// For the program's main(), first: with `--verify-child SECONDS`, reads a recording on
// its standard input, writes the verdict on its standard output and returns 0; without,
// returns -1.
int VerifyChildMain(int argc, char** argv);
