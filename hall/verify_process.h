// A verification in a child process of its own. The game keeps state in globals that a
// second start-up in the same process does not all set afresh, so each run is replayed in
// a fresh copy of the program as it was before any game: forked from a process that
// never ran one. The child also bounds the replay's CPU time for good (RLIMIT_CPU), and
// a recording that crashed the game would take only the child down.
#pragma once

#include "verifier.h"

Verdict VerifyInChild(std::string_view text, const VerifyLimits& limits);
