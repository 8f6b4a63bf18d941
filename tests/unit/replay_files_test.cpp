// The text of recordings and of the score table, and the files that hold them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "platform/user_files.h"
#include "replay/high_scores.h"
#include "replay/recording.h"
#include "replay/replay_files.h"

namespace fs = std::filesystem;

namespace {

const std::string kHeader = "skyraid-replay 1\nseed 99\ndate 2026-12-17 04:39:08\n";

TEST(RecordingText, EveryKindOfLineSurvivesWritingAndReading) {
    std::vector<ReplayLine> lines(8);
    lines[0].count = 25;
    lines[0].keys = 0b11010;
    lines[1].kind = ReplayLineKind::StormTick;
    lines[1].ms = 4520;
    lines[2].kind = ReplayLineKind::FocusLost;
    lines[3].kind = ReplayLineKind::FocusGained;
    lines[4].kind = ReplayLineKind::StartCommand;
    lines[5].kind = ReplayLineKind::Paint;
    lines[6].kind = ReplayLineKind::GameOver;
    lines[6].game = {2, 370, 2282, 0x294edecf3093eae9};
    lines[7].kind = ReplayLineKind::End;
    lines[7].end = {20000, GameState::GameOver, 410, -1, 3, 583, 0x0123456789abcdef};
    std::string text = FormatRecordingHeader(99, "2026-12-17 04:39:08") + "# a comment\n\n";
    for (const ReplayLine& line : lines) text += FormatReplayLine(line);

    Recording recording;
    std::string error;
    ASSERT_TRUE(ParseRecording(text, "r", recording, error)) << error;
    EXPECT_EQ(recording.seed, 99u);
    EXPECT_EQ(recording.date, "2026-12-17 04:39:08");
    EXPECT_TRUE(recording.complete);
    EXPECT_FALSE(recording.cutShort);
    ASSERT_EQ(recording.lines.size(), lines.size());
    std::string again = FormatRecordingHeader(99, "2026-12-17 04:39:08") + "# a comment\n\n";
    for (const ReplayLine& line : recording.lines) again += FormatReplayLine(line);
    EXPECT_EQ(again, text);
    EXPECT_EQ(recording.lines[0].lineNumber, 6);
    EXPECT_EQ(FormatReplayLine(recording.lines[0]), "f 25 LFS\n");
}

TEST(RecordingText, TheDateIsReadWithoutTheBlanksAroundItAndWritesBackTheSame) {
    const struct {
        std::string line, date;
    } cases[] = {
        {"date 2026-12-17 04:39:08\r\n", "2026-12-17 04:39:08"},
        {"date \t 2026-12-17  04:39:08 \t\r\r\r\n", "2026-12-17  04:39:08"},
        {"date \r\r\n", ""},
    };
    for (const auto& c : cases) {
        Recording recording;
        std::string error;
        ASSERT_TRUE(ParseRecording("skyraid-replay 1\nseed 3\n" + c.line, "r", recording, error)) << error;
        EXPECT_EQ(recording.date, c.date) << c.line;
        Recording again;
        ASSERT_TRUE(ParseRecording(FormatRecordingHeader(3, recording.date), "again", again, error)) << error;
        EXPECT_EQ(again.date, c.date) << c.line;
    }
}

TEST(RecordingText, ABadLineIsNamedByItsNumber) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"", "r:0: empty file"},
        {"skyraid-replay 2\nseed 1\n", "r:1: not a Skyraid recording"},
        {"skyraid-replay 1\nf 3 -\n", "r:2: the seed must come before the first event"},
        {"skyraid-replay 1\n", "r:1: no seed line"},
        {"skyraid-replay 1\nseed -1\n", "r:2: expected seed N"},
        {"skyraid-replay 1\nseed 1\nseed 2\n", "r:3: a second seed"},
        {kHeader + "f 0 -\n", "r:4: expected f COUNT KEYS"},
        {kHeader + "f 2 EX\n", "r:4: expected f COUNT KEYS"},
        {kHeader + "f 2\n", "r:4: expected f COUNT KEYS"},
        {kHeader + "storm\n", "r:4: expected storm MS"},
        {kHeader + "paint now\n", "r:4: paint takes nothing after it"},
        {kHeader + "over 1 score 5 ticks 9 check 123\n", "r:4: expected over GAME"},
        {kHeader + "end ticks 1 state lost score 0 lives 3 magic 0 sprites 0 check 0000000000000000\n",
         "r:4: expected end ticks"},
        {kHeader + "end ticks 1 state title score 0 lives 3 magic 0 sprites 0 check 0000000000000000\nf 1 -\n",
         "r:5: nothing may follow the end line"},
        {kHeader + "jump 3\n", "r:4: unknown line"},
    };
    for (const Case& c : cases) {
        Recording recording;
        std::string error;
        EXPECT_FALSE(ParseRecording(c.text, "r", recording, error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST(RecordingText, ACutShortFileKeepsItsWholeLines) {
    Recording recording;
    std::string error;
    ASSERT_TRUE(ParseRecording(kHeader + "f 3 R\nstorm 12\nf 2", "r", recording, error)) << error;
    EXPECT_TRUE(recording.cutShort);
    EXPECT_FALSE(recording.complete);
    EXPECT_EQ(recording.lastLine, 5);
    EXPECT_EQ(recording.lines.size(), 2u);
    // Windows line ends are read too.
    ASSERT_TRUE(ParseRecording("skyraid-replay 1\r\nseed 5\r\nf 1 E\r\n", "r", recording, error)) << error;
    EXPECT_EQ(recording.lines.size(), 1u);
}

TEST(RecordingText, AGameOfTheTableIsFoundByItsScoreAndLength) {
    Recording recording;
    std::string error;
    // Games of 20 points in 10 s, 80 in 12 s and 80 in 30 s (a frame tick is 40 ms).
    ASSERT_TRUE(ParseRecording(kHeader + "f 250 F\nover 1 score 20 ticks 250 check 0000000000000001\n"
                                         "f 300 F\nover 2 score 80 ticks 300 check 0000000000000002\n"
                                         "f 750 F\nover 3 score 80 ticks 750 check 0000000000000003\n",
                               "r", recording, error))
        << error;
    struct Case {
        int score;
        long seconds;
        int game;
    } const cases[] = {{20, 10, 1}, {80, 12, 2}, {80, 30, 3}, {80, 11, 0}, {30, 10, 0}};
    for (const Case& c : cases) EXPECT_EQ(FindGameOver(recording, c.score, c.seconds), c.game) << c.score;
}

HighScore Entry(int score, const char* replay = "-") {
    return {score, "2026-12-17T04:39:08", 73, replay};
}

TEST(HighScoreText, TheTenBestAreKeptBestFirstAndTiesByAge) {
    std::vector<HighScore> table;
    EXPECT_FALSE(InsertHighScore(table, Entry(0)));
    for (int score : {50, 10, 90, 30, 70, 20, 80, 40, 60, 100}) EXPECT_TRUE(InsertHighScore(table, Entry(score)));
    EXPECT_FALSE(InsertHighScore(table, Entry(10, "late.replay"))) << "a tie with the last does not get in";
    EXPECT_TRUE(InsertHighScore(table, Entry(90, "second.replay")));
    ASSERT_EQ(table.size(), kHighScoreCount);
    EXPECT_EQ(table[0].score, 100);
    EXPECT_EQ(table[1].replay, "-");
    EXPECT_EQ(table[2].replay, "second.replay");
    EXPECT_EQ(table.back().score, 20);

    std::vector<HighScore> read;
    std::string error;
    ASSERT_TRUE(ParseHighScores(FormatHighScores(table), read, error)) << error;
    ASSERT_EQ(read.size(), table.size());
    EXPECT_EQ(read[2].replay, "second.replay");
    EXPECT_EQ(read[2].seconds, 73);
    EXPECT_EQ(FormatDuration(read[2].seconds), "1:13");
}

TEST(HighScoreText, ABadTableIsRefusedWhole) {
    const std::string head = "skyraid-scores 1\n";
    const char* good = "120 2026-12-17T04:39:08 1:13 a.replay\n";
    const std::string cases[] = {
        "",
        "skyraid-scores 9\n",
        head + good + "0 2026-12-17T04:39:08 1:13 -\n",
        head + "12x 2026-12-17T04:39:08 1:13 -\n",
        head + "120 2026-12-17 1:13 -\n",
        head + "120 2026-12-17T04:39:08 1:75 -\n",
        head + "120 2026-12-17T04:39:08 1:13 ../../etc/passwd\n",
        head + "120 2026-12-17T04:39:08 1:13 /tmp/x\n",
        head + "120 2026-12-17T04:39:08 1:13\n",
    };
    for (const std::string& text : cases) {
        std::vector<HighScore> table;
        std::string error;
        EXPECT_FALSE(ParseHighScores(text, table, error)) << text;
        EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
    }
    std::string eleven = head;
    for (int i = 0; i < 11; i++) eleven += good;
    std::vector<HighScore> table;
    std::string error;
    EXPECT_FALSE(ParseHighScores(eleven, table, error));
    EXPECT_EQ(error, "line 12: more than ten scores");
}

class ScoreFiles : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("skyraid-scores-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};

TEST_F(ScoreFiles, TheTableOutlivesTheProgram) {
    EXPECT_TRUE(HighScoreFile(m_dir / "skyraid").CheckWritable());
    HighScoreFile(m_dir / "skyraid").Add(Entry(30, "one.replay"));
    HighScoreFile(m_dir / "skyraid").Add(Entry(50, "two.replay"));
    const std::vector<HighScore> table = HighScoreFile(m_dir / "skyraid").Load();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].replay, "two.replay");
    EXPECT_EQ(table[1].replay, "one.replay");
}

TEST_F(ScoreFiles, ABrokenTableIsSetAsideAndANewOneBegins) {
    std::ofstream(m_dir / "scores") << "skyraid-scores 1\n120 yesterday 1:13 -\n";
    HighScoreFile file(m_dir);
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(file.Load().empty());
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("line 2"), std::string::npos) << said;
    EXPECT_TRUE(fs::exists(m_dir / "scores.bad"));
    EXPECT_EQ(file.Add(Entry(40)).size(), 1u);
    EXPECT_EQ(HighScoreFile(m_dir).Load().size(), 1u);
}

TEST_F(ScoreFiles, AFolderThatCannotBeWrittenIsSaidOnceAndTheGamesStillCount) {
    std::ofstream(m_dir / "file") << "not a folder";
    HighScoreFile file(m_dir / "file" / "skyraid");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(file.CheckWritable());
    file.Add(Entry(40));
    const std::vector<HighScore> table = file.Add(Entry(60));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].score, 60);
}

TEST_F(ScoreFiles, TwoProgramsEndingGamesAtOnceLoseNothing) {
    constexpr int kEach = 5;
    pid_t children[2];
    for (int c = 0; c < 2; c++) {
        children[c] = fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            HighScoreFile file(m_dir);
            for (int i = 0; i < kEach; i++) file.Add(Entry(100 * (c + 1) + i));
            _exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::vector<HighScore> table = HighScoreFile(m_dir).Load();
    EXPECT_EQ(table.size(), 2u * kEach);
    EXPECT_FALSE(fs::exists(m_dir / "scores.bad"));
}

TEST_F(ScoreFiles, RecordingsAreNamedByTimeAndTheNewestAndTheBestAreKept) {
    std::tm when{};
    when.tm_year = 126, when.tm_mon = 11, when.tm_mday = 17, when.tm_hour = 4, when.tm_min = 39;
    const std::time_t t = std::mktime(&when);
    std::string error;
    const fs::path first = NewRecordingFile(m_dir / "replays", t, &error);
    const fs::path second = NewRecordingFile(m_dir / "replays", t, &error);
    EXPECT_EQ(first.filename(), "2026-12-17_04-39-00.replay") << error;
    EXPECT_EQ(second.filename(), "2026-12-17_04-39-00-2.replay");

    std::vector<std::string> names;
    for (int i = 0; i < 60; i++) {
        names.push_back(NewRecordingFile(m_dir / "replays", t + 60 * (i + 1), &error).filename().string());
    }
    std::ofstream(m_dir / "replays" / "notes.txt") << "mine";
    PruneRecordings(m_dir / "replays", kRecordingsKept, {first.filename().string()});
    EXPECT_TRUE(fs::exists(first)) << "a recording with a high score went";
    EXPECT_FALSE(fs::exists(second));
    EXPECT_FALSE(fs::exists(m_dir / "replays" / names[9]));
    EXPECT_TRUE(fs::exists(m_dir / "replays" / names[10]));
    EXPECT_TRUE(fs::exists(m_dir / "replays" / names[59]));
    EXPECT_TRUE(fs::exists(m_dir / "replays" / "notes.txt"));
}

}  // namespace
