// How fast the hall verifies: each recording given is verified as the server does it, in
// a child process of its own, a few times; the children's processor time is what counts
// (the machine is shared). Prints hours of play verified per CPU-second and the time an
// hour of play takes.
//
//   skyraid_hall_verify_bench [--times N] FILE.replay...
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "verify_process.h"

namespace {

double ChildrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long Ticks(const std::string& text) {
    long ticks = 0;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("f ", 0) == 0) ticks += std::strtol(line.c_str() + 2, nullptr, 10);
    }
    return ticks;
}

}  // namespace

int main(int argc, char** argv) {
    if (const int status = VerifyChildMain(argc, argv); status >= 0) return status;
    int times = 3;
    int first = 1;
    if (argc > 2 && std::string(argv[1]) == "--times") {
        times = std::atoi(argv[2]);
        first = 3;
    }
    if (first >= argc || times < 1) {
        std::fprintf(stderr, "usage: skyraid_hall_verify_bench [--times N] FILE.replay...\n");
        return 2;
    }
    VerifyLimits limits;
    limits.cpuSeconds = 3600;
    std::printf("%-40s %8s %10s %12s %14s\n", "recording", "ticks", "cpu s", "h play/cpu s", "cpu s/h play");
    for (int i = first; i < argc; i++) {
        std::ifstream file(argv[i], std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        const std::string recording = text.str();
        const double start = ChildrenCpuSeconds();
        for (int t = 0; t < times; t++) {
            const Verdict verdict = VerifyInChild(recording, limits);
            if (!verdict.accepted) {
                std::fprintf(stderr, "%s: not accepted: %s\n", argv[i], verdict.reason.c_str());
                return 1;
            }
        }
        const double cpu = (ChildrenCpuSeconds() - start) / times;
        const double hours = double(Ticks(recording)) / (25.0 * 3600.0);
        std::printf("%-40s %8ld %10.3f %12.3f %14.3f\n", argv[i], Ticks(recording), cpu, hours / cpu, cpu / hours);
    }
    return 0;
}
