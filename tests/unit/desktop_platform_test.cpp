// The platform's parts that need no window: the timers' deadlines, sound names and
// media-control commands, and menu labels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/common/mci.h"
#include "platform/common/timer_queue.h"
#include "platform/menu.h"

#include "window_handles.h"

namespace {

using platform::TimerQueue;

// Deadlines sit on a grid of start time plus whole periods, here 1000 + n * 40, so the moment of
// service never shifts them.
TEST(TimerQueue, LateServiceNeitherDelaysNorBunchesTheNextTicks) {
    TimerQueue timers;
    timers.Set(Window(1), 1, 40, 1000);  // due at 1040, 1080, 1120, ...
    EXPECT_FALSE(timers.PopDue(1039));
    ASSERT_TRUE(timers.PopDue(1047));  // 7 ms late
    // The tick due at 1040 was taken at 1047, yet the next is 1080, not 1087.
    EXPECT_EQ(timers.NextDeadline(), 1080u);
    EXPECT_FALSE(timers.PopDue(1079));
    // 130 ms late: three deadlines passed, one tick comes, the next is on the grid.
    ASSERT_TRUE(timers.PopDue(1210));
    EXPECT_FALSE(timers.PopDue(1210));
    // 1240 is 1000 + 6 * 40, the first grid point after 1210.
    EXPECT_EQ(timers.NextDeadline(), 1240u);
}

// The lateness stays below the 40 ms period, so no deadline is skipped and the count can be exact.
TEST(TimerQueue, AMinuteOfUnevenServiceGivesExactly25TicksASecond) {
    TimerQueue timers;
    timers.Set(Window(1), 1, 40, 0);
    std::srand(7);
    int ticks = 0;
    std::uint64_t now = 0;
    // Reading the optional unchecked is fine here: the timer repeats and is never killed, so a
    // deadline exists. The one at exactly 60000 still counts.
    while (*timers.NextDeadline() <= 60000) {
        // The loop wakes at the deadline, or up to 25 ms after it.
        now = *timers.NextDeadline() + std::uint64_t(std::rand() % 26);
        while (timers.PopDue(now)) ticks++;
    }
    // 60000 / 40 = 1500, with ticks due at 40, 80, ... 60000.
    EXPECT_EQ(ticks, 1500);
}

TEST(TimerQueue, TicksComeEarliestFirstAndTimersStopAndRestart) {
    TimerQueue timers;
    // Set first though due last, so the order of the ticks can't come from the order of the calls.
    timers.Set(Window(1), 2, 500, 0);
    timers.Set(Window(1), 1, 40, 0);
    timers.Set(Window(2), 1, 40, 20);
    // Two windows may use the same timer id, so a tick is told apart by window and id together.
    std::vector<std::pair<PlatformWindow*, UINT_PTR>> order;
    while (auto tick = timers.PopDue(520)) order.emplace_back(tick->window, tick->id);
    // Each due timer once, however many of its deadlines passed, the one waiting longest
    // first: 1 of window 1 (due at 40), 1 of window 2 (at 60), 2 (at 500).
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], std::make_pair(Window(1), UINT_PTR(1)));
    EXPECT_EQ(order[1], std::make_pair(Window(2), UINT_PTR(1)));
    EXPECT_EQ(order[2], std::make_pair(Window(1), UINT_PTR(2)));

    // A popped timer keeps running, so the first Kill still finds it; the second finds nothing and
    // returns false.
    EXPECT_TRUE(timers.Kill(Window(1), 2));
    EXPECT_FALSE(timers.Kill(Window(1), 2));
    timers.Set(Window(2), 1, 100, 530);  // restarted: counts from now, new period
    timers.KillAll(Window(1));
    // 530 + 100. Had the old timers survived, an earlier deadline would show: 540 for window 2,
    // 560 for window 1.
    EXPECT_EQ(timers.NextDeadline(), 630u);
    timers.KillAll(Window(2));
    EXPECT_FALSE(timers.NextDeadline());
    timers.Set(Window(3), 9, 0, 0);  // no busy loop from a zero period
    EXPECT_EQ(timers.NextDeadline(), std::uint64_t(TimerQueue::kMinimumPeriodMs));
}

// Backslashes become slashes, and "." parts and doubled separators drop out. A ".." part, a
// leading separator, a drive letter or a name with nothing left gives no path.
TEST(SoundPath, NamesStayInsideTheWorkingDirectory) {
    const struct {
        const char* name;
        std::optional<std::string> path;
    } cases[] = {
        {"musics\\Missile.wav", "musics/Missile.wav"},
        {"musics/Music.mid", "musics/Music.mid"},
        {".\\musics\\\\Music.mid", "musics/Music.mid"},
        {"Music.mid", "Music.mid"},
        {"..\\secret.wav", std::nullopt},
        {"musics\\..\\..\\x.wav", std::nullopt},
        {"\\musics\\Missile.wav", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"C:\\Windows\\Media\\ding.wav", std::nullopt},
        {"", std::nullopt},
        {".\\", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::ResolveSoundPath(c.name), c.path) << c.name;
}

// Keywords match in either case, quotes hold a name with spaces together, and "type sequencer" is
// accepted without appearing in the result.
TEST(MciCommand, ReadsTheGamesCommandsAndRefusesTheRest) {
    using Verb = platform::MciCommand::Verb;
    const struct {
        const char* command;
        // 0 marks a row that must parse; in the other rows the fields after it are fillers that
        // are not compared.
        DWORD error;
        Verb verb;
        // For open this is the file; for play and close it is the alias given earlier, and the
        // alias field stays empty.
        const char* device;
        const char* alias;
    } cases[] = {
        {"open musics\\Music.mid alias bgmusic", 0, Verb::Open, "musics\\Music.mid", "bgmusic"},
        {"OPEN \"my music.mid\" type sequencer ALIAS tune", 0, Verb::Open, "my music.mid", "tune"},
        {"play bgmusic", 0, Verb::Play, "bgmusic", ""},
        {"  close   bgmusic ", 0, Verb::Close, "bgmusic", ""},
        {"play bgmusic wait", platform::kMciUnrecognizedKeyword, {}, "", ""},
        {"play bgmusic from 0", platform::kMciUnrecognizedKeyword, {}, "", ""},
        {"open musics\\Music.mid alias", platform::kMciMissingParameter, {}, "", ""},
        {"open \"musics\\Music.mid alias x", platform::kMciUnrecognizedCommand, {}, "", ""},
        {"close", platform::kMciMissingParameter, {}, "", ""},
        {"seek bgmusic to start", platform::kMciUnrecognizedCommand, {}, "", ""},
        {"", platform::kMciUnrecognizedCommand, {}, "", ""},
    };
    for (const auto& c : cases) {
        // A value no row expects, so a successful parse must itself write 0.
        DWORD error = 12345;
        const auto parsed = platform::ParseMciCommand(c.command, &error);
        EXPECT_EQ(error, c.error) << c.command;
        ASSERT_EQ(parsed.has_value(), c.error == 0) << c.command;
        if (!parsed) continue;
        EXPECT_EQ(parsed->verb, c.verb) << c.command;
        EXPECT_EQ(parsed->device, c.device) << c.command;
        EXPECT_EQ(parsed->alias, c.alias) << c.command;
    }
}

// "&&" stands for a plain "&", and a lone "&" at the end stays as text.
TEST(MenuLabel, TheMarkedCharacterIsFoundAndTheMarksRemoved) {
    const struct {
        const char* label;
        const char* text;
        // Counted in bytes of the stripped UTF-8 text, -1 when nothing is marked: two Chinese
        // characters of 3 bytes each and "(" put the G at 7.
        int offset;
        // Also in bytes, so a marked Chinese character has length 3.
        int length;
        // Upper case whatever the label uses, so "&a" gives 'A'; 0 means no key.
        char letter;
    } cases[] = {
        {"游戏(&G)", "游戏(G)", 7, 1, 'G'},
        {"关于 Skyraid(&a)...", "关于 Skyraid(a)...", 15, 1, 'A'},
        {"开始", "开始", -1, 0, 0},
        {"R&&D", "R&D", -1, 0, 0},
        {"&关闭", "关闭", 0, 3, 0},  // marked, but not a letter a key could give
        {"end&", "end&", -1, 0, 0},
    };
    for (const auto& c : cases) {
        const platform::MnemonicText m = platform::StripMnemonic(c.label);
        EXPECT_EQ(m.text, c.text) << c.label;
        EXPECT_EQ(m.offset, c.offset) << c.label;
        EXPECT_EQ(m.length, c.length) << c.label;
        EXPECT_EQ(platform::MnemonicOf(c.label), c.letter) << c.label;
    }
}

}  // namespace
