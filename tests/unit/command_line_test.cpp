// The program's command line: what each option sets, what ends the program before a
// window opens, and the one line a bad command line gets.
#include <gtest/gtest.h>

#include <vector>

#include "app/command_line.h"

namespace {

struct Case {
    std::vector<const char*> args;
    CommandLineResult result;
    std::optional<ScaleChoice> scale;
    std::optional<bool> fullscreen;
    const char* error;
};

// Parses "skyraid ARGS..." for a backend with `features`.
CommandLineResult Parse(const std::vector<const char*>& args, CommandLine& options, std::string& error,
                        platform::FeatureSet features = platform::FeatureSet::All()) {
    std::vector<const char*> argv{"skyraid"};
    argv.insert(argv.end(), args.begin(), args.end());
    return ParseCommandLine(int(argv.size()), argv.data(), options, error, features);
}

TEST(CommandLine, EachOptionSetsItsFieldAndBadOnesSayWhy) {
    const Case cases[] = {
        {{}, CommandLineResult::Run, std::nullopt, std::nullopt, ""},
        {{"--scale", "3"}, CommandLineResult::Run, ScaleChoice{3, false}, std::nullopt, ""},
        {{"--scale=16"}, CommandLineResult::Run, ScaleChoice{16, false}, std::nullopt, ""},
        {{"--scale", "fit"}, CommandLineResult::Run, ScaleChoice{0, true}, std::nullopt, ""},
        {{"--scale=auto"}, CommandLineResult::Run, ScaleChoice{0, false}, std::nullopt, ""},
        {{"--fullscreen"}, CommandLineResult::Run, std::nullopt, true, ""},
        {{"--fullscreen", "--windowed"}, CommandLineResult::Run, std::nullopt, false, ""},
        {{"--scale", "2", "--scale", "4", "--fullscreen"}, CommandLineResult::Run, ScaleChoice{4, false}, true, ""},
        {{"--help"}, CommandLineResult::Help, std::nullopt, std::nullopt, ""},
        {{"--scale", "2", "-h"}, CommandLineResult::Help, ScaleChoice{2, false}, std::nullopt, ""},
        {{"--version", "--bogus"}, CommandLineResult::Version, std::nullopt, std::nullopt, ""},
        {{"--features"}, CommandLineResult::Features, std::nullopt, std::nullopt, ""},
        {{"--bogus"}, CommandLineResult::Error, std::nullopt, std::nullopt, "unknown option --bogus (see --help)"},
        {{"-f"}, CommandLineResult::Error, std::nullopt, std::nullopt, "unknown option -f (see --help)"},
        {{"game.txt"}, CommandLineResult::Error, std::nullopt, std::nullopt,
         "unexpected argument game.txt (see --help)"},
        {{"--scale"}, CommandLineResult::Error, std::nullopt, std::nullopt,
         "--scale wants a whole number from 1 to 16, fit or auto"},
        {{"--scale", "0"}, CommandLineResult::Error, std::nullopt, std::nullopt,
         "--scale wants a whole number from 1 to 16, fit or auto, not '0'"},
        {{"--scale=17"}, CommandLineResult::Error, std::nullopt, std::nullopt,
         "--scale wants a whole number from 1 to 16, fit or auto, not '17'"},
        {{"--scale", "2x"}, CommandLineResult::Error, std::nullopt, std::nullopt,
         "--scale wants a whole number from 1 to 16, fit or auto, not '2x'"},
        {{"--scale="}, CommandLineResult::Error, std::nullopt, std::nullopt,
         "--scale wants a whole number from 1 to 16, fit or auto, not ''"},
        {{"--windowed=yes"}, CommandLineResult::Error, std::nullopt, std::nullopt, "--windowed takes no value"},
        {{"--game", "0"}, CommandLineResult::Error, std::nullopt, std::nullopt,
         "--game wants a game number from 1, not '0'"},
        {{"--game=2x"}, CommandLineResult::Error, std::nullopt, std::nullopt,
         "--game wants a game number from 1, not '2x'"},
        {{"--idle", "3601"}, CommandLineResult::Error, std::nullopt, std::nullopt,
         "--idle wants a whole number of seconds from 0 to 3600, not '3601'"},
        {{"--idle=-1"}, CommandLineResult::Error, std::nullopt, std::nullopt,
         "--idle wants a whole number of seconds from 0 to 3600, not '-1'"},
        {{"--hall-of-fame", "http://127.0.0.1:8480"}, CommandLineResult::Run, std::nullopt, std::nullopt, ""},
        {{"--player", ""}, CommandLineResult::Error, std::nullopt, std::nullopt, "--player wants a name, not ''"},
        {{"--hall-of-fame=127.0.0.1:8480"}, CommandLineResult::Error, std::nullopt, std::nullopt,
         "--hall-of-fame wants an http:// or https:// address, not '127.0.0.1:8480'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        CommandLine options;
        std::string error;
        EXPECT_EQ(Parse(c.args, options, error), c.result);
        EXPECT_EQ(error, c.error);
        if (c.result == CommandLineResult::Error) continue;
        EXPECT_EQ(options.scale, c.scale);
        EXPECT_EQ(options.fullscreen, c.fullscreen);
    }
    const char* watch[] = {"skyraid", "--replay", "r.replay", "--game", "3", "--idle", "300"};
    CommandLine options;
    std::string error;
    ASSERT_EQ(ParseCommandLine(7, watch, options, error), CommandLineResult::Run) << error;
    EXPECT_EQ(options.replayPath, "r.replay");
    EXPECT_EQ(options.replayGame, 3);
    EXPECT_EQ(options.idleSeconds, 300);
}

TEST(CommandLine, LanguageIsZhEnOrAuto) {
    const struct {
        std::vector<const char*> args;
        std::optional<platform::Language> language;
        std::string error;
    } cases[] = {
        {{}, std::nullopt, ""},
        {{"--language", "zh"}, platform::Language::Chinese, ""},
        {{"--language=en"}, platform::Language::English, ""},
        {{"--language", "en", "--language", "auto"}, platform::Language::Neutral, ""},
        {{"--language", "fr"}, std::nullopt, "--language wants zh, en or auto, not 'fr'"},
        {{"--language"}, std::nullopt, "--language wants zh, en or auto"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        CommandLine options;
        std::string error;
        Parse(c.args, options, error);
        EXPECT_EQ(error, c.error);
        if (c.error.empty()) {
            EXPECT_EQ(options.language, c.language);
        }
    }
}

// A backend without fullscreen or fitted scaling: its options are refused, not accepted
// and ignored, and --help leaves them out.
TEST(CommandLine, WhatTheBackendCannotDoIsNeitherAcceptedNorShown) {
    using platform::Feature;
    const platform::FeatureSet features =
        platform::FeatureSet::All().Without(Feature::Fullscreen).Without(Feature::Fit).Without(Feature::Network);
    const Case cases[] = {
        {{"--scale", "2"}, CommandLineResult::Run, ScaleChoice{2, false}, std::nullopt, ""},
        {{"--fullscreen"}, CommandLineResult::Error, std::nullopt, std::nullopt,
         "--fullscreen is not available in this build (see --features)"},
        {{"--windowed"}, CommandLineResult::Error, std::nullopt, std::nullopt,
         "--windowed is not available in this build (see --features)"},
        {{"--scale=fit"}, CommandLineResult::Error, std::nullopt, std::nullopt,
         "--scale fit is not available in this build (see --features)"},
        {{"--hall-of-fame", "http://127.0.0.1:8480"}, CommandLineResult::Error, std::nullopt, std::nullopt,
         "--hall-of-fame is not available in this build (see --features)"},
        {{"--player", "Ann"}, CommandLineResult::Error, std::nullopt, std::nullopt,
         "--player is not available in this build (see --features)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        CommandLine options;
        std::string error;
        EXPECT_EQ(Parse(c.args, options, error, features), c.result);
        EXPECT_EQ(error, c.error);
        if (c.result == CommandLineResult::Run) {
            EXPECT_EQ(options.scale, c.scale);
        }
    }

    ::testing::internal::CaptureStdout();
    PrintUsage(features, "%APPDATA%\\Skyraid");
    PrintFeatures(features);
    const std::string usage = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(usage.find("--scale N "), std::string::npos) << usage;
    EXPECT_NE(usage.find("settings.ini in %APPDATA%\\Skyraid"), std::string::npos) << usage;
    for (const char* absent : {"--fullscreen", "--windowed", "N|fit", "F11", "--hall-of-fame", "--player"}) {
        EXPECT_EQ(usage.find(absent), std::string::npos) << absent << " in\n" << usage;
    }
    EXPECT_NE(usage.find("\nscale gamepad window-menu watch\n"), std::string::npos) << usage;
}

// The usage fits a terminal of 80 columns, whatever the build.
TEST(CommandLine, UsageLinesWrapAt79Columns) {
    for (const platform::FeatureSet features : {platform::FeatureSet::All(), platform::FeatureSet{}}) {
        ::testing::internal::CaptureStdout();
        PrintUsage(features, "$XDG_CONFIG_HOME/skyraid (~/.config/skyraid when it is not set)");
        const std::string usage = ::testing::internal::GetCapturedStdout();
        std::size_t start = 0;
        for (std::size_t end; (end = usage.find('\n', start)) != std::string::npos; start = end + 1) {
            EXPECT_LE(end - start, 79u) << usage.substr(start, end - start);
        }
    }
}

TEST(CommandLine, ScaleTextReadsBack) {
    for (const ScaleChoice scale : {ScaleChoice{0, false}, ScaleChoice{0, true}, ScaleChoice{1, false},
                                    ScaleChoice{16, false}}) {
        EXPECT_EQ(ParseScale(ScaleText(scale)), scale);
    }
}

}  // namespace
