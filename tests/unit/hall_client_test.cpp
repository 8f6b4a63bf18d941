// The hall of fame's client without a server: the answers read, the addresses built, the
// files it keeps (queue, token, runs) and the arcade name entry.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/hall/hall_files.h"
#include "app/hall/hall_protocol.h"
#include "app/hall/json_reader.h"
#include "app/hall/name_editor.h"

namespace fs = std::filesystem;

namespace {

// Feeds fixed texts and replies to the client's readers and checks what they make of them, so no
// network is needed. The JSON reader comes first because the replies are judged through their
// fields, then the address rules, then the outcomes that tell the client to go on, retry or give
// up. The file tests share a fixture with a fresh folder and check that damaged files are renamed
// rather than lost. The last tests join stored runs to single games and drive the name editor step
// by step.
TEST(HallJson, ReadsWhatTheServerSendsAndNothingElse) {
    struct Case {
        const char* text;
        bool ok;
        const char* name;  // the "name" field when ok, if any
    };
    const Case cases[] = {
        {R"({"name": "Ann"})", true, "Ann"},
        {R"( { "name" : "A\"n\\n" , "x": [1, 2.5, -3e2, true, false, null, {}] } )", true, "A\"n\\n"},
        {R"({"name": "\u674e\u56db"})", true, "李四"},
        {R"({"name": "\ud83d\ude00"})", true, "\xF0\x9F\x98\x80"},
        {R"({"name": "\ud83d"})", false, nullptr},           // half a pair
        {R"({"name": "\ude00\ud83d"})", false, nullptr},     // the pair backwards
        {R"({"name": "tab	inside"})", false, nullptr},     // a raw control character
        {R"({"name": "Ann"} trailing)", false, nullptr},
        {R"({"name": "Ann",})", false, nullptr},
        {R"({"name" "Ann"})", false, nullptr},
        {R"([1, 2)", false, nullptr},
        {"", false, nullptr},
        {"<html>502 Bad Gateway</html>", false, nullptr},
        {"1e999", false, nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<JsonValue> value = ParseJson(c.text);
        EXPECT_EQ(value.has_value(), c.ok) << c.text;
        // EXPECT_EQ does not stop the test, so a value wrongly missing must not be read here.
        if (value && c.name) {
            EXPECT_EQ(value->String("name").value_or("<none>"), c.name) << c.text;
        }
    }
    // Nested deeper than any answer: refused rather than a stack run dry.
    EXPECT_FALSE(ParseJson(std::string(100000, '[') + std::string(100000, ']')));
    // What the client writes, it reads back.
    for (const char* name : {"Ann", "a\"b\\c", "tab\there", "李四"}) {
        // The reader refuses a raw control character, so this holds for the tab only if the
        // request body escapes it. Quotes and backslashes need the same care.
        EXPECT_EQ(ParseJson(PlayerRequestBody(name))->String("name"), name);
    }
}

TEST(HallAddress, TakesHttpAddressesOnly) {
    struct Case {
        const char* given;
        const char* address;  // null: refused
    };
    // Slashes at the end are dropped, however many, because paths are appended later. A query, a
    // fragment, a user name, a space or an empty host refuses the whole address instead of being
    // cut out of it.
    const Case cases[] = {
        {"http://127.0.0.1:8480", "http://127.0.0.1:8480"},
        {"http://127.0.0.1:8480/", "http://127.0.0.1:8480"},
        {"https://hall.example.org/skyraid//", "https://hall.example.org/skyraid"},
        {"hall.example.org", nullptr},
        {"ftp://hall.example.org", nullptr},
        {"http://", nullptr},
        {"http:///api", nullptr},
        {"http://hall.example.org/?x=1", nullptr},
        {"http://hall.example.org/#top", nullptr},
        {"http://user@hall.example.org/", nullptr},
        {"http://hall example.org/", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> address = HallAddress(c.given);
        if (c.address) {
            EXPECT_EQ(address.value_or("<refused>"), c.address) << c.given;
        } else {
            EXPECT_FALSE(address) << c.given;
        }
    }
    // The address ends without a slash and the path starts with one, so plain joining gives
    // exactly one between them. A path within the address, here /skyraid, is kept.
    EXPECT_EQ(HallUrl("https://hall.example.org/skyraid", "/api/runs"), "https://hall.example.org/skyraid/api/runs");
    EXPECT_EQ(HallBoardUrl("http://127.0.0.1:8480"), "http://127.0.0.1:8480/");
}

TEST(HallAnswers, SayWhatToDoNext) {
    using R = Registration::Outcome;
    // A reply holds the status, the body and the transport's own error; status 0 means that no
    // answer came. The reason is taken from the body's error field, else from the transport error,
    // else from the status, as in "HTTP 429". A 201 without a token is no registration, since the
    // client would have nothing to prove its name with.
    const struct {
        HallReply reply;
        R outcome;
        const char* reason;
    } registrations[] = {
        {{201, R"({"player": "Ann", "token": "t0k"})", ""}, R::Registered, ""},
        {{201, R"({"player": "Ann"})", ""}, R::TryLater, "the server's answer is not understood"},
        {{409, R"({"error": "the name is taken"})", ""}, R::Taken, "the name is taken"},
        {{400, R"({"error": "a name has at most 16 characters"})", ""}, R::NotAllowed, "a name has at most 16 characters"},
        {{429, "", ""}, R::TryLater, "HTTP 429"},
        {{0, "", "Connection refused"}, R::TryLater, "Connection refused"},
    };
    for (const auto& c : registrations) {
        const Registration r = ReadRegistration(c.reply);
        EXPECT_EQ(r.outcome, c.outcome) << c.reply.status << " " << c.reply.body;
        EXPECT_EQ(r.reason, c.reason) << c.reply.status;
    }
    EXPECT_EQ(ReadRegistration({201, R"({"player": "Ann", "token": "t0k"})", ""}).token, "t0k");

    using S = Submission::Outcome;
    // What counts is whether sending the same text again could help. 400 and 413 are final for
    // this recording, 401 asks for a player first, and 429, 503 or no answer leave it for later. A
    // 202 without a run number is also retried, because there would be no run to ask about
    // afterwards.
    const struct {
        HallReply reply;
        S outcome;
        long long run;
    } submissions[] = {
        {{202, R"({"run": 7, "status": "pending"})", ""}, S::Sent, 7},
        {{200, R"({"run": 7, "status": "accepted"})", ""}, S::Sent, 7},  // sent before: the run it is
        {{202, R"({"status": "pending"})", ""}, S::TryLater, 0},
        {{400, R"({"error": "not a recording"})", ""}, S::Refused, 0},
        {{413, "", ""}, S::Refused, 0},
        {{401, "", ""}, S::NoPlayer, 0},
        {{429, "", ""}, S::TryLater, 0},
        {{503, "", ""}, S::TryLater, 0},
        {{0, "", "Connection refused"}, S::TryLater, 0},
    };
    for (const auto& c : submissions) {
        const Submission s = ReadSubmission(c.reply);
        EXPECT_EQ(s.outcome, c.outcome) << c.reply.status << " " << c.reply.body;
        EXPECT_EQ(s.run, c.run) << c.reply.status;
    }

    const RunVerdict rejected =
        ReadRunVerdict({200, R"({"run": 3, "status": "rejected", "reason": "game 2: score 990 recorded, 980 replayed"})", ""});
    EXPECT_EQ(rejected.state, RunVerdict::State::Rejected);
    EXPECT_EQ(rejected.reason, "game 2: score 990 recorded, 980 replayed");
    EXPECT_EQ(ReadRunVerdict({200, R"({"status": "accepted"})", ""}).state, RunVerdict::State::Accepted);
    // A 404 carries a readable body but no verdict, so the state is Unknown and not Rejected.
    EXPECT_EQ(ReadRunVerdict({404, R"({"error": "no such run"})", ""}).state, RunVerdict::State::Unknown);

    // The third entry has a rank that is not a number. It alone is dropped and the two good places
    // stay, so one bad row does not empty the board.
    const std::vector<BoardPlace> board = ReadBoard(
        {200, R"({"period": "all", "entries": [{"rank": 1, "player": "Bo", "score": 90, "run": 4, "game": 2},
                                               {"rank": 2, "player": "Ann", "score": 50, "run": 9, "game": 1},
                                               {"rank": "x"}]})", ""});
    // This must stop the test on a mismatch, since board[1] is read next.
    ASSERT_EQ(board.size(), 2u);
    EXPECT_EQ(board[1].rank, 2);
    EXPECT_EQ(board[1].run, 9);
    EXPECT_EQ(board[1].game, 1);
}

class HallFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test programs that run at the same time out of
        // each other's folders.
        m_dir = fs::temp_directory_path() / ("skyraid-hall-files-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are used again, so a folder left by a run that broke off could otherwise
        // bring old files into this one.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::vector<std::string> Names(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path m_dir;
};

constexpr const char* kOneGame = "skyraid-replay 1\nseed 5\nf 10 -\nover 1 score 30 ticks 9 check 0a\n";
// The same recording saved later: it starts with the whole of the first text and adds a second
// finished game. Tests use the pair as an older and a newer text of one run.
constexpr const char* kTwoGames =
    "skyraid-replay 1\nseed 5\nf 10 -\nover 1 score 30 ticks 9 check 0a\nstart\nover 2 score 50 ticks 4 check 0b\n";

TEST_F(HallFiles, QueueKeepsOneTextARunAndOnlyRecordings) {
    // Only the parent folder exists at this point, so the first Put has to create the queue's own.
    HallQueue queue(m_dir / "hall-queue");
    std::string error;
    EXPECT_TRUE(queue.Names().empty()) << "no folder yet is an empty queue";
    ASSERT_TRUE(queue.Put("2026-12-17_04-39-08.replay", kOneGame, &error)) << error;
    // The same name again replaces the text, so a run that goes on for several games takes one
    // place in the queue.
    ASSERT_TRUE(queue.Put("2026-12-17_04-39-08.replay", kTwoGames, &error)) << error;
    ASSERT_TRUE(queue.Put("2026-12-17_03-00-00.replay", kOneGame, &error)) << error;
    // The name becomes part of a path, so one that leads out of the folder is refused, as is any
    // that does not end like a recording.
    EXPECT_FALSE(queue.Put("../escape.replay", kOneGame, &error));
    EXPECT_FALSE(queue.Put("notes.txt", kOneGame, &error));
    // What another copy of the program leaves there meanwhile is no run to send.
    std::ofstream(m_dir / "hall-queue" / "send.lock") << "";
    std::ofstream(m_dir / "hall-queue" / "2026-12-17_05-00-00.replay.tmp.123.0") << "half";
    // The 03-00-00 recording was put last but comes first. Names are sorted, and with the time
    // written from year to second that means oldest first.
    EXPECT_EQ(queue.Names(), (std::vector<std::string>{"2026-12-17_03-00-00.replay", "2026-12-17_04-39-08.replay"}));
    EXPECT_EQ(queue.Read("2026-12-17_04-39-08.replay").value_or(""), kTwoGames) << "the newer text replaced the older";
    EXPECT_TRUE(queue.Holds("2026-12-17_03-00-00.replay"));
    queue.Remove("2026-12-17_03-00-00.replay");
    EXPECT_FALSE(queue.Holds("2026-12-17_03-00-00.replay"));

    // A file in the queue that is not a recording is set aside, not sent and not lost.
    std::ofstream(m_dir / "hall-queue" / "2026-12-17_06-00-00.replay") << "garbage";
    // Reading has a side effect here: text that is not a recording makes the file change its name
    // to one ending in .bad. That takes it out of the queue, so it does not come up again at the
    // next look.
    EXPECT_FALSE(queue.Read("2026-12-17_06-00-00.replay"));
    EXPECT_FALSE(queue.Holds("2026-12-17_06-00-00.replay"));
    EXPECT_TRUE(fs::exists(m_dir / "hall-queue" / "2026-12-17_06-00-00.replay.bad"));
}

TEST_F(HallFiles, TokenIsTheUsersAloneAndABrokenOneIsSetAside) {
    // The skyraid folder does not exist yet, so writing the token has to create it as well.
    const fs::path file = m_dir / "skyraid" / "hall-token";
    const HallToken token{"http://127.0.0.1:8480", "Ann Lee", "0123abcd"};
    std::string error;
    EXPECT_FALSE(ReadHallToken(file)) << "none yet";
    ASSERT_TRUE(WriteHallToken(file, token, &error)) << error;
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    // st_mode also holds the file type, so only the permission bits are compared. 0600 lets the
    // owner read and write and gives group and others nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(ReadHallToken(file), token);
    // Replaced, it stays the user's alone.
    ASSERT_TRUE(WriteHallToken(file, {"http://other", "Bo", "ff"}, &error)) << error;
    // Checked again because a replacement may be a new file, which would get the usual, wider
    // permissions unless they are set once more.
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Nothing at all, a wrong first line, a missing token and an unknown field. The last shows
    // that extra lines are not skipped over.
    for (const char* text : {"", "token abc\n", "skyraid-hall-token 1\naddress http://x\nplayer Ann\n",
                             "skyraid-hall-token 1\naddress http://x\nplayer Ann\ntoken t\ncolour red\n"}) {
        EXPECT_FALSE(ParseHallToken(text)) << text;
    }
    std::ofstream(file) << "token abc\n";
    EXPECT_FALSE(ReadHallToken(file));
    EXPECT_TRUE(fs::exists(file.string() + ".bad")) << "a broken token is kept aside, never written over";
}

TEST_F(HallFiles, RunsFileReadsBackWhatItWrites) {
    // After the recording and the run number come the state, the number of games in the text, the
    // rank, the game that holds that rank, and the reason. Rank 0 means no place on the board. Run
    // 0 goes with a text that the server refused and so gave no number. The two rows for one
    // recording are two texts of it and must both survive.
    const std::vector<HallRun> runs = {
        {"2026-12-17_04-39-08.replay", 12, "pending", 1, 0, 0, ""},
        {"2026-12-17_04-39-08.replay", 13, "accepted", 2, 3, 2, ""},
        {"2026-12-17_05-00-00.replay", 14, "rejected", 1, 0, 0, "game 1: score 990 recorded, 980 replayed"},
        {"2026-12-17_06-00-00.replay", 0, "refused", 1, 0, 0, "a version of the rules this server does not know"},
    };
    std::vector<HallRun> read;
    std::string error;
    ASSERT_TRUE(ParseHallRuns(FormatHallRuns(runs), read, error)) << error;
    EXPECT_EQ(read, runs);
    // In order: an empty file, another format number, an unknown state, a name that leaves the
    // folder, a run that is not a number and a rank that is not one.
    for (const char* bad : {"", "skyraid-hall-runs 2\n", "skyraid-hall-runs 1\nx.replay 1 lost games 1\n",
                            "skyraid-hall-runs 1\n../x.replay 1 pending games 1\n",
                            "skyraid-hall-runs 1\nx.replay one pending games 1\n",
                            "skyraid-hall-runs 1\nx.replay 1 accepted games 1 rank two game 1\n"}) {
        EXPECT_FALSE(ParseHallRuns(bad, read, error)) << bad;
    }

    HallRunsFile file(m_dir / "hall-runs");
    // The callback changes the list in place, and Update writes the result, which Load then finds
    // in the file.
    file.Update([&](std::vector<HallRun>& r) { r = runs; });
    EXPECT_EQ(file.Load(), runs);
    std::ofstream(m_dir / "hall-runs") << "not runs\n";
    // A damaged file counts as no runs, so the client can go on; the old text stays beside it
    // under .bad.
    EXPECT_TRUE(file.Load().empty());
    EXPECT_TRUE(fs::exists(m_dir / "hall-runs.bad"));
}

TEST(HallGames, EachGameOfTheTableFindsItsState) {
    const std::string name = "2026-12-17_04-39-08.replay";
    const std::vector<HallRun> runs = {
        {name, 12, "accepted", 1, 2, 1, ""},  // the first text: game 1, on the board at rank 2
        {name, 13, "pending", 2, 0, 0, ""},   // the second: games 1 and 2
        {"other.replay", 20, "rejected", 3, 0, 0, "game 3: score 70 recorded, 60 replayed"},
        {"refused.replay", 0, "refused", 1, 0, 0, "not a recording"},
    };
    using S = GameInHall::State;
    // Game 1 is in both runs 12 and 13. The newer one is pending, so the answer is Sent with rank
    // 0, although run 12 already has a place. Game 3 is beyond the two games of run 13, so only
    // the queued flag decides between Queued and None. A rejected or refused run covers all its
    // games: game 2 of other.replay is Refused for a fault found in game 3.
    const struct {
        std::string recording;
        int game;
        bool queued;
        S state;
        int rank;
        const char* reason;
    } cases[] = {
        {name, 1, false, S::Sent, 0, ""},  // the newest text that holds it says
        {name, 2, false, S::Sent, 0, ""},
        {name, 3, true, S::Queued, 0, ""},
        {name, 3, false, S::None, 0, ""},
        {"other.replay", 2, false, S::Refused, 0, "game 3: score 70 recorded, 60 replayed"},
        {"refused.replay", 1, false, S::Refused, 0, "not a recording"},
        {"unknown.replay", 1, false, S::None, 0, ""},
    };
    for (const auto& c : cases) {
        const GameInHall found = FindGameInHall(runs, c.recording, c.game, c.queued);
        EXPECT_EQ(found.state, c.state) << c.recording << " game " << c.game;
        EXPECT_EQ(found.rank, c.rank) << c.recording << " game " << c.game;
        EXPECT_EQ(found.reason, c.reason) << c.recording << " game " << c.game;
    }
    // Once the second text is accepted too, game 1 shows its place on the board.
    std::vector<HallRun> accepted = runs;
    // Run 13 has no rank of its own, so game 1 takes its state from there and its place, 2, from
    // run 12. Game 2 gets no rank, because that place belongs to game 1.
    accepted[1].state = "accepted";
    EXPECT_EQ(FindGameInHall(accepted, name, 1, false).rank, 2);
    EXPECT_EQ(FindGameInHall(accepted, name, 1, false).state, S::Accepted);
    EXPECT_EQ(FindGameInHall(accepted, name, 2, false).rank, 0);

    EXPECT_EQ(GamesProven(kOneGame), 1);
    EXPECT_EQ(GamesProven(kTwoGames), 2);
    // A game counts once its "over" line is there; one still being played proves nothing.
    EXPECT_EQ(GamesProven("skyraid-replay 1\nseed 5\nf 10 -\n"), 0);
}

TEST(HallName, SpeltWithKeysOrWithThePadAlone) {
    // The order is what turning steps through. The blank comes first and the underscore last, so
    // one turn up from the blank gives A and one turn down wraps round to the underscore.
    constexpr const char* kLetters = " ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_";
    // Each step: a letter typed, or ^ v (turn) < > (move).
    const struct {
        const char* start;
        const char* steps;
        const char* name;
        // The brackets mark the cell under the cursor. A blank cell just past the name is shown
        // but is not part of the name.
        const char* shown;
    } cases[] = {
        {"", "ANN", "ANN", "ANN[ ]"},
        {"", "^^>^", "BA", "B[A]"},                // ↑ twice: A then B; → ; ↑: A
        {"", "v", "_", "[_]"},                     // ↓ from the blank: the last letter
        {"", "^v", "", "[ ]"},                     // and back
        {"", "A B", "A B", "A B[ ]"},              // a blank inside stays
        {"", ">>>>", "", "[ ]"},                   // no further than one past the name
        {"", "AB<<<^", "BB", "[B]B"},
        {"", "ABCDEFGHIJKLMNOPQR", "ABCDEFGHIJKLMNOR", "ABCDEFGHIJKLMNO[R]"},  // 16 at most
        {"ANN", "", "ANN", "ANN[ ]"},              // a name that did not do, to change
        {"a<b>", "", "", "[ ]"},                   // what the alphabet lacks is dropped
    };
    for (const auto& c : cases) {
        NameEditor editor(kLetters, c.start);
        // For "AB<<<^" the cursor stands after the B, three moves left stop at the first cell, and
        // one turn makes its A a B, giving "[B]B". With 18 letters typed, the cursor stays on the
        // 16th cell once the name is full, so Q and then R replace P.
        for (const char* step = c.steps; *step; step++) {
            switch (*step) {
                case '^': editor.Turn(+1); break;
                case 'v': editor.Turn(-1); break;
                case '<': editor.Move(-1); break;
                case '>': editor.Move(+1); break;
                // None of the four step signs is in the alphabet, which has capitals only, so no
                // letter under test is taken for a move.
                default: editor.Type(*step); break;
            }
        }
        EXPECT_EQ(editor.Name(), c.name) << c.start << " / " << c.steps;
        EXPECT_EQ(editor.Shown(), c.shown) << c.start << " / " << c.steps;
    }
}

}  // namespace
