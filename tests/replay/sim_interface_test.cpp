// The simulator's command line and replay script, and replays being exact.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "sim_run.h"

namespace {

TEST(Sim, TheSameSeedAndScriptGiveTheSameDumpByteForByte) {
    // The benchmarks' played game: several games lost and started again.
    std::ostringstream played;
    played << std::ifstream(SKYRAID_SOURCE_DIR "/tools/sim/scripts/played-game.txt").rdbuf();
    ASSERT_FALSE(played.str().empty());
    const SimResult a = RunSim("--dump --seed 42 --ticks 3000", played.str());
    const SimResult b = RunSim("--dump --seed 42 --ticks 3000", played.str());
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_NE(a.out.find(" state gameover "), std::string::npos);
    EXPECT_TRUE(a.out == b.out);
    const SimResult other = RunSim("--dump --seed 43 --ticks 3000", played.str());
    EXPECT_FALSE(a.out == other.out);
}

TEST(Sim, QuietPrintsTheSummaryAlone) {
    const SimResult run = RunSim("--quiet --dump --ticks 30", "1 E\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1);
    EXPECT_TRUE(run.out.starts_with("ticks 30 state playing score ")) << run.out;
}

TEST(Sim, HelpExplainsTheOptions) {
    const SimResult run = RunSim("--help");
    EXPECT_EQ(run.status, 0);
    for (const char* option : {"--seed", "--ticks", "--input", "--dump", "--shot", "--quiet"}) {
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
}

TEST(Sim, BadCommandLinesAreRefusedWithStatus2) {
    const char* lines[] = {"--frobnicate", "--seed", "--seed x", "--ticks -1",
                           "--shot 5", "--shot 500:x.png --ticks 10", "--dump=yes",
                           "--unseen --shot 5:x.png"};
    for (const char* args : lines) {
        const SimResult run = RunSim(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.err.find("skyraid-sim:"), std::string::npos) << args;
    }
}

TEST(Sim, AMalformedScriptLineIsNamed) {
    const std::pair<const char*, int> scripts[] = {
        {"1 E\nE 2\n", 2},          {"1 X\n", 1},
        {"0 E\n", 1},               {"1 E F\n", 1},
        {"5 E\n3 F\n", 2},          {"# fine\n\n1 focus-lost\n2 focus-lots\n", 4},
        {"1\n", 1},                 {"1 e\n", 1},
    };
    for (auto [script, line] : scripts) {
        const SimResult run = RunSim("--ticks 5", script);
        EXPECT_EQ(run.status, 2) << script;
        EXPECT_NE(run.err.find("script.txt:" + std::to_string(line) + ":"), std::string::npos)
            << script << " gave " << run.err;
    }
    EXPECT_EQ(RunSim("--ticks 5 --input /nonexistent/script").status, 2);
}

}  // namespace
