// The program's entry point: reads the command line, then runs the one application
// object, theApp. --help, --version, --features and a bad command line open no window.
#include <cstdio>

#include "app/SkyraidApp.h"
#include "app/command_line.h"
#include "platform/features.h"
#include "platform/program.h"
#include "platform/user_files.h"

int main(int argc, char** argv) {
    const platform::FeatureSet features = platform::BackendFeatures();
    std::string error;
    const CommandLineResult result =
        ParseCommandLine(argc, argv, theApp.m_commandLine, error, features, platform::ArgumentsFromAddress());
    if (result != CommandLineResult::Run) platform::UseStartingConsole();
    switch (result) {
        case CommandLineResult::Help:
            PrintUsage(features, platform::UserFolderText(platform::UserFolder::Config));
            return 0;
        case CommandLineResult::Version: PrintVersion(); return 0;
        case CommandLineResult::Features: PrintFeatures(features); return 0;
        case CommandLineResult::Error: std::fprintf(stderr, "skyraid: %s\n", error.c_str()); return 2;
        case CommandLineResult::Run: break;
    }
    return AfxWinMain();
}
