// skyraid-sim: the game without a window, for tests, benchmarks and bug reports.
#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "options.h"
#include "simulator.h"

int main(int argc, char** argv) {
#ifdef _WIN32
    // Dumps are compared byte for byte with those of other systems: "\n" stays "\n".
    _setmode(_fileno(stdout), _O_BINARY);
#endif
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
