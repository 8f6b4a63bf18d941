// skyraid-hall's command line.
#pragma once

#include <string>

struct HallOptions {
    std::string host = "127.0.0.1";
    int port = 8480;  // 0: any free port (the address printed says which)
    std::string db;   // empty: sqlite:$XDG_DATA_HOME/skyraid-hall/hall.db
    std::string web;  // the browser build's folder, served under /play/
    bool serveWeb = true;
    bool runWorker = true;
    std::string workerName;  // empty: the host's name
    double cpuBudget = 60;   // seconds of CPU per run
    // Seconds after which another worker may take a claimed run over; 0: ten CPU
    // budgets, at least ten minutes (a verification takes at most one budget of CPU).
    double claimLease = 0;
    double playerWritesPerMinute = 10;
    double addressWritesPerMinute = 30;
    int threads = 8;
};

// False with a reason in `error`; `help` set for --help.
bool ParseOptions(int argc, char** argv, HallOptions& options, std::string& error, bool& help);
extern const char* const kUsage;
