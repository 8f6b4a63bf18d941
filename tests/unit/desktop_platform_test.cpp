// The desktop program's platform parts that need no window: the timers' deadlines,
// sound names and media-control commands, the mixer with good and bad sound files, and
// menu labels.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/common/mci.h"
#include "platform/common/timer_queue.h"
#include "platform/menu.h"
#include "platform/sdl/mixer_sound.h"

namespace {

namespace fs = std::filesystem;
using platform::TimerQueue;

PlatformWindow* Window(int n) { return reinterpret_cast<PlatformWindow*>(std::uintptr_t(0x1000 * n)); }

TEST(TimerQueue, LateServiceNeitherDelaysNorBunchesTheNextTicks) {
    TimerQueue timers;
    timers.Set(Window(1), 1, 40, 1000);  // due at 1040, 1080, 1120, ...
    EXPECT_FALSE(timers.PopDue(1039));
    ASSERT_TRUE(timers.PopDue(1047));  // 7 ms late
    EXPECT_EQ(timers.NextDeadline(), 1080u);
    EXPECT_FALSE(timers.PopDue(1079));
    // 130 ms late: three deadlines passed, one tick comes, the next is on the grid.
    ASSERT_TRUE(timers.PopDue(1210));
    EXPECT_FALSE(timers.PopDue(1210));
    EXPECT_EQ(timers.NextDeadline(), 1240u);
}

TEST(TimerQueue, AMinuteOfUnevenServiceGivesExactly25TicksASecond) {
    TimerQueue timers;
    timers.Set(Window(1), 1, 40, 0);
    std::srand(7);
    int ticks = 0;
    std::uint64_t now = 0;
    while (*timers.NextDeadline() <= 60000) {
        // The loop wakes at the deadline, or up to 25 ms after it.
        now = *timers.NextDeadline() + std::uint64_t(std::rand() % 26);
        while (timers.PopDue(now)) ticks++;
    }
    EXPECT_EQ(ticks, 1500);
}

TEST(TimerQueue, TicksComeEarliestFirstAndTimersStopAndRestart) {
    TimerQueue timers;
    timers.Set(Window(1), 2, 500, 0);
    timers.Set(Window(1), 1, 40, 0);
    timers.Set(Window(2), 1, 40, 20);
    std::vector<std::pair<PlatformWindow*, UINT_PTR>> order;
    while (auto tick = timers.PopDue(520)) order.emplace_back(tick->window, tick->id);
    // Each due timer once, however many of its deadlines passed, the one waiting longest
    // first: 1 of window 1 (due at 40), 1 of window 2 (at 60), 2 (at 500).
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], std::make_pair(Window(1), UINT_PTR(1)));
    EXPECT_EQ(order[1], std::make_pair(Window(2), UINT_PTR(1)));
    EXPECT_EQ(order[2], std::make_pair(Window(1), UINT_PTR(2)));

    EXPECT_TRUE(timers.Kill(Window(1), 2));
    EXPECT_FALSE(timers.Kill(Window(1), 2));
    timers.Set(Window(2), 1, 100, 530);  // restarted: counts from now, new period
    timers.KillAll(Window(1));
    EXPECT_EQ(timers.NextDeadline(), 630u);
    timers.KillAll(Window(2));
    EXPECT_FALSE(timers.NextDeadline());
    timers.Set(Window(3), 9, 0, 0);  // no busy loop from a zero period
    EXPECT_EQ(timers.NextDeadline(), std::uint64_t(TimerQueue::kMinimumPeriodMs));
}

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

TEST(MciCommand, ReadsTheGamesCommandsAndRefusesTheRest) {
    using Verb = platform::MciCommand::Verb;
    const struct {
        const char* command;
        DWORD error;
        Verb verb;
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

// A working directory with a musics folder holding the game's real music and one
// effect, and sound files of every bad kind.
class MixerSound : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        char pattern[] = "/tmp/skyraid-sound-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        dir = pattern;
        const fs::path musics = dir / "musics";
        fs::create_directories(musics);
        const fs::path assets = fs::path(SKYRAID_SOURCE_DIR) / "assets" / "musics";
        fs::copy_file(assets / "Music.mid", musics / "Music.mid");
        fs::copy_file(assets / "Missile.wav", musics / "Missile.wav");
        std::ofstream(musics / "Empty.wav");
        std::ofstream(musics / "Garbage.wav") << "RIFF\xff\xff\xff\x7fWAVEfmt not a sound at all";
        std::ofstream(musics / "Broken.mid") << "MThd\0\0\0\6\0\1\0\2\1\xe0MTrk\x7f\xff\xff\xff garbage";
        std::ofstream(musics / "Text.mid") << "this is not music";
        ASSERT_EQ(mkfifo((musics / "Fifo.wav").c_str(), 0600), 0);
        ASSERT_EQ(mkfifo((musics / "Fifo.mid").c_str(), 0600), 0);
        fs::create_directory(musics / "Folder.wav");
        fs::create_symlink("/dev/zero", musics / "Zero.wav");
        std::ofstream(musics / "Huge.wav").close();
        fs::resize_file(musics / "Huge.wav", std::uintmax_t(platform::MixerSoundBackend::kMaxFileBytes) + 1);
        previous = fs::current_path();
        fs::current_path(dir);
    }
    void TearDown() override {
        fs::current_path(previous);
        fs::remove_all(dir);
    }
    fs::path dir;
    fs::path previous;
};

TEST_F(MixerSound, TheGamesMusicCommandsWork) {
    platform::MixerSoundBackend sound;
    // At the very first start nothing is open yet: the first close fails.
    EXPECT_EQ(sound.SendCommand("close bgmusic"), platform::kMciInvalidDeviceName);
    EXPECT_EQ(sound.SendCommand("open musics\\Music.mid alias bgmusic"), 0u);
    EXPECT_EQ(sound.SendCommand("open musics\\Music.mid alias bgmusic"), platform::kMciDuplicateAlias);
    EXPECT_EQ(sound.SendCommand("play bgmusic"), 0u);
    // A new game: closed and opened again, played from the start.
    EXPECT_EQ(sound.SendCommand("close bgmusic"), 0u);
    EXPECT_EQ(sound.SendCommand("play bgmusic"), platform::kMciInvalidDeviceName);
    EXPECT_EQ(sound.SendCommand("open musics\\Music.mid alias bgmusic"), 0u);
    EXPECT_EQ(sound.SendCommand("PLAY BgMusic"), 0u);
}

TEST_F(MixerSound, BadMusicFilesFailToOpenWithoutHoldingTheGameUp) {
    platform::MixerSoundBackend sound;
    const struct {
        const char* command;
        DWORD error;
    } cases[] = {
        {"open musics\\Missing.mid alias a", platform::kMciFileNotFound},
        {"open musics\\Broken.mid alias b", platform::kMciInvalidFile},
        {"open musics\\Text.mid alias c", platform::kMciInvalidFile},
        {"open musics\\Empty.wav alias d", platform::kMciInvalidFile},
        {"open musics\\Fifo.mid alias e", platform::kMciInvalidFile},  // would block a reader
        {"open musics\\Huge.wav alias f", platform::kMciInvalidFile},
        {"open ..\\musics\\Music.mid alias g", platform::kMciFileNotFound},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sound.SendCommand(c.command), c.error) << c.command;
        // Asked again (each new game does), it fails the same way.
        EXPECT_EQ(sound.SendCommand(c.command), c.error) << c.command;
    }
    EXPECT_NE(sound.SendCommand("play a"), 0u);
}

TEST_F(MixerSound, OnlyGoodEffectsPlayAndNamesIgnoreCase) {
    platform::MixerSoundBackend sound;
    EXPECT_TRUE(sound.PlaySound("musics\\Missile.wav", SND_ASYNC));
    EXPECT_TRUE(sound.PlaySound("MUSICS\\missile.WAV", SND_ASYNC));
    for (const char* bad : {"musics\\Missing.wav", "musics\\Empty.wav", "musics\\Garbage.wav",
                            "musics\\Fifo.wav", "musics\\Folder.wav", "musics\\Zero.wav",
                            "musics\\Huge.wav", "..\\musics\\Missile.wav", "/tmp/x.wav"}) {
        EXPECT_FALSE(sound.PlaySound(bad, SND_ASYNC)) << bad;
    }
}

TEST_F(MixerSound, TruncatedEffectsNeverCrashAndAHeaderCutShortIsRefused) {
    const fs::path good = fs::path("musics") / "Missile.wav";
    const auto size = fs::file_size(good);
    fs::copy_file(good, fs::path("musics") / "Half.wav");
    fs::resize_file(fs::path("musics") / "Half.wav", size / 2);  // the data cut short
    fs::copy_file(good, fs::path("musics") / "Header.wav");
    fs::resize_file(fs::path("musics") / "Header.wav", 30);  // inside the format block
    platform::MixerSoundBackend sound;
    sound.PlaySound("musics\\Half.wav", SND_ASYNC);  // what is there may play; no crash
    EXPECT_FALSE(sound.PlaySound("musics\\Header.wav", SND_ASYNC));
    EXPECT_TRUE(sound.PlaySound("musics\\Missile.wav", SND_ASYNC));
}

TEST_F(MixerSound, WithoutAMusicsFolderEverythingIsSilent) {
    fs::remove_all("musics");
    platform::MixerSoundBackend sound;
    EXPECT_EQ(sound.SendCommand("close bgmusic"), platform::kMciInvalidDeviceName);
    EXPECT_EQ(sound.SendCommand("open musics\\Music.mid alias bgmusic"), platform::kMciFileNotFound);
    EXPECT_EQ(sound.SendCommand("play bgmusic"), platform::kMciInvalidDeviceName);
    EXPECT_FALSE(sound.PlaySound("musics\\Missile.wav", SND_ASYNC));
}

TEST_F(MixerSound, AMissingSoundFontLeavesTheGameRunning) {
    platform::MixerSoundBackend::Options options;
    options.soundFont = "/nonexistent/none.sf2";
    platform::MixerSoundBackend sound(options);
    // The synthesiser may fall back to another font or refuse the file: either way the
    // commands answer at once and the effects still play.
    const DWORD opened = sound.SendCommand("open musics\\Music.mid alias bgmusic");
    if (opened == 0) {
        EXPECT_EQ(sound.SendCommand("play bgmusic"), 0u);
    }
    EXPECT_TRUE(sound.PlaySound("musics\\Missile.wav", SND_ASYNC));
}

TEST(MenuLabel, TheMarkedCharacterIsFoundAndTheMarksRemoved) {
    const struct {
        const char* label;
        const char* text;
        int offset;
        int length;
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
