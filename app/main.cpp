// The program's entry point: reads the command line, then runs the one application
// object, theApp. --help, --version and a bad command line open no window.
#include <cstdio>

#include "app/SkyraidApp.h"
#include "app/command_line.h"

int main(int argc, char** argv) {
    std::string error;
    switch (ParseCommandLine(argc, argv, theApp.m_commandLine, error)) {
        case CommandLineResult::Help: PrintUsage(); return 0;
        case CommandLineResult::Version: PrintVersion(); return 0;
        case CommandLineResult::Error: std::fprintf(stderr, "skyraid: %s\n", error.c_str()); return 2;
        case CommandLineResult::Run: break;
    }
    return AfxWinMain();
}
