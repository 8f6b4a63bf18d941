// skyraid-sim: the game without a window, for tests, benchmarks and bug reports.
#include <cstdio>

#include "options.h"
#include "simulator.h"

int main(int argc, char** argv) {
    SimOptions options;
    std::string error;
    switch (ParseCommandLine(argc, argv, options, error)) {
        case ParseResult::Help:
            PrintUsage();
            return 0;
        case ParseResult::Error:
            std::fprintf(stderr, "skyraid-sim: %s\n", error.c_str());
            return 2;
        case ParseResult::Run:
            break;
    }
    return RunSimulation(options);
}
