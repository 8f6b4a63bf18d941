// The desktop's sound player, SDL2_mixer on SDL's dummy audio driver, with good and bad
// sound files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/common/mci.h"
#include "platform/sdl/mixer_sound.h"

namespace {

namespace fs = std::filesystem;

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

}  // namespace
