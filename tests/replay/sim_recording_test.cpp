// skyraid-sim --record and --replay: a recording plays back to the same dump byte for
// byte, verifies itself, and says what is wrong with one that does not.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "sim_run.h"

namespace {

std::string Played() {
    std::ostringstream played;
    played << std::ifstream(SKYRAID_SOURCE_DIR "/tools/sim/scripts/played-game.txt").rdbuf();
    return played.str();
}

std::string Read(const std::string& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// One recorded run shared by the tests.
class SimRecording : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        m_file = ScratchPath("recorded.replay");
        m_original = RunSim("--dump --seed 9 --ticks 2000 --record " + m_file, Played());
        m_text = Read(m_file);
    }
    void SetUp() override {
        ASSERT_EQ(m_original.status, 0) << m_original.err;
        ASSERT_NE(m_text.find("\nover 1 score "), std::string::npos) << "the script loses no game";
    }
    static inline std::string m_file;
    static inline SimResult m_original;
    static inline std::string m_text;
};

TEST_F(SimRecording, AReplayGivesTheSameDumpAndVerifies) {
    const SimResult replay = RunSim("--dump --verify --replay " + m_file);
    EXPECT_EQ(replay.status, 0) << replay.err;
    EXPECT_TRUE(replay.out == m_original.out) << "the replayed dump differs";
    EXPECT_NE(replay.err.find("verified, 2000 ticks"), std::string::npos) << replay.err;
    // Recording changes nothing in the run itself.
    EXPECT_TRUE(RunSim("--dump --seed 9 --ticks 2000", Played()).out == m_original.out);
}

TEST_F(SimRecording, AChangedRecordingFailsToVerifyAndSaysWhere) {
    std::string changed = m_text;
    const std::size_t at = changed.find("\nf ", changed.find("\nf ") + 1);
    changed.insert(at + 1, "f 1 R\n");
    const std::string file = ScratchPath("changed.replay");
    Write(file, changed);
    const SimResult replay = RunSim("--quiet --verify --replay " + file);
    EXPECT_EQ(replay.status, 1);
    EXPECT_NE(replay.err.find("changed.replay: line "), std::string::npos) << replay.err;
    // Without --verify it plays, and still says so.
    EXPECT_EQ(RunSim("--quiet --replay " + file).status, 0);
}

TEST_F(SimRecording, ACutShortRecordingPlaysToItsLastWholeLine) {
    const std::size_t over = m_text.find("\nover 1 ");
    const std::string file = ScratchPath("cut.replay");
    Write(file, m_text.substr(0, m_text.find('\n', over + 1) + 4));  // and the start of a line
    const SimResult replay = RunSim("--quiet --replay " + file);
    EXPECT_EQ(replay.status, 0) << replay.err;
    EXPECT_NE(replay.err.find("the last line is cut short"), std::string::npos) << replay.err;
    EXPECT_NE(replay.err.find("without its end line"), std::string::npos) << replay.err;
    EXPECT_EQ(replay.err.find(": line "), std::string::npos) << "up to there it matches: " << replay.err;
    EXPECT_EQ(RunSim("--quiet --verify --replay " + file).status, 1);
}

TEST_F(SimRecording, ABadRecordingOrCommandLineIsRefusedWithStatus2) {
    const std::string file = ScratchPath("bad.replay");
    Write(file, "skyraid-replay 1\nseed 3\nf 10 -\nf 2 Q\n");
    SimResult run = RunSim("--replay " + file);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("bad.replay:4: expected f COUNT KEYS"), std::string::npos) << run.err;
    EXPECT_EQ(RunSim("--replay " + ScratchPath("missing.replay")).status, 2);
    for (const std::string& args : {"--replay " + m_file + " --seed 3", "--replay " + m_file + " --ticks 9",
                                    std::string("--verify"), "--replay " + m_file + " --shot 99999:x.png"}) {
        run = RunSim(args);
        EXPECT_EQ(run.status, 2) << args;
    }
}

}  // namespace
