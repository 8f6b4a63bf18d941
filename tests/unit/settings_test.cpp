// The settings file: what typed reads make of each kind of line, what a change writes
// (and when it writes nothing), and files that cannot be read or written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/settings.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary, so carriage returns and line ends come back exactly as stored. A file that
// cannot be opened gives an empty string, so a missing file and an empty one look alike here;
// tests that care ask fs::exists.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SettingsTest : public ::testing::Test {
protected:
    // The process id and the test's name keep runs side by side out of each other's folder, and
    // remove_all clears what an earlier run left. The folder is not made here: some tests need it
    // to be missing when the settings are first saved.
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("skyraid-settings-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        m_path = m_dir / "skyraid" / "settings.ini";
    }
    // The error_code overloads do not throw, so a test that never made its folder still ends
    // quietly.
    void TearDown() override {
        std::error_code ec;
        fs::permissions(m_dir, fs::perms::owner_all, ec);
        fs::remove_all(m_dir, ec);
    }
    // Loads before returning, so whatever Load reports is already in m_reports. The callback holds
    // this fixture's pointer, so the returned file must not outlive the test; as a local of the
    // test body it is gone before TearDown.
    platform::SettingsFile Open() {
        platform::SettingsFile file(m_path.string(), [this](const std::string& line) { m_reports.push_back(line); });
        file.Load();
        return file;
    }
    // Makes the folder first, since a stream does not. The temporary stream is closed at the end
    // of its statement, so the text is on disk before a following Open reads it.
    void WriteFile(const std::string& text) {
        fs::create_directories(m_path.parent_path());
        std::ofstream(m_path, std::ios::binary) << text;
    }

    fs::path m_dir;
    fs::path m_path;
    std::vector<std::string> m_reports;
};

TEST_F(SettingsTest, TypedReadsTakeTheDefaultForBadValuesAndSaySoOnceWithTheLine) {
    // Both keys are read for every case, so a line about one key expects the default of the other:
    // scale 1, fullscreen false.
    struct Case {
        const char* line;
        int wantScale;
        bool wantFullscreen;
        const char* report;  // part of the one report, or "" for none
    };
    // A refused value and a valid one can give the same result: "fullscreen = off" reads false,
    // which is also the default, so only the empty report shows that it was understood.
    const Case cases[] = {
        {"scale = 3", 3, false, ""},
        {"  scale=4\r", 4, false, ""},
        {"fullscreen = yes", 1, true, ""},
        {"fullscreen = off", 1, false, ""},
        {"scale = 0", 1, false, ":2: 'scale = 0': scale wants a whole number from 1 to 16"},
        {"scale = 2x", 1, false, ":2: 'scale = 2x'"},
        {"scale = +5", 5, false, ""},
        {"scale = 99999999999999999999", 1, false, ":2: 'scale = 99999999999999999999'"},
        {"scale =", 1, false, ":2: 'scale ='"},
        {"fullscreen = maybe", 1, false, ":2: 'fullscreen = maybe': fullscreen wants true or false"},
        {"just some words", 1, false, ":2: 'just some words' is not 'key = value'"},
        {"= 5", 1, false, ":2: '= 5' is not 'key = value'"},
        {"[display]", 1, false, ":2: '[display]' is not 'key = value'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // All the cases share one fixture, so the reports of the case before must go first.
        m_reports.clear();
        // The comment line puts the tested line second, hence ":2:" in the expected reports.
        WriteFile(std::string("# mine\n") + c.line + "\n");
        platform::SettingsFile file = Open();
        // The second read must give the same value and add no report, which the count of one below
        // checks.
        for (int read = 0; read < 2; read++) {
            EXPECT_EQ(file.GetInt("scale", 1, 1, 16), c.wantScale);
            EXPECT_EQ(file.GetBool("fullscreen", false), c.wantFullscreen);
        }
        if (*c.report) {
            ASSERT_EQ(m_reports.size(), 1u);
            // The path and the report are joined before the search, so the line number must follow
            // the path directly.
            EXPECT_NE(m_reports[0].find(m_path.string() + c.report), std::string::npos) << m_reports[0];
        } else {
            EXPECT_TRUE(m_reports.empty());
        }
    }
}

TEST_F(SettingsTest, HeldReportsAreSaidInLineOrderWhateverOrderTheKeysAreReadIn) {
    WriteFile("# mine\nversion = 1\nscale = 99\nfullscreen = maybe\nnot a setting\nmute = loud\n");
    // Open() would not do here: it loads at once, and the hold has to be in place before Load for
    // its reports to be held too.
    platform::SettingsFile file(m_path.string(), [this](const std::string& line) { m_reports.push_back(line); });
    file.HoldReports();
    file.Load();
    file.GetBool("mute", false);
    file.GetBool("fullscreen", false);
    file.GetInt("scale", 1, 1, 16);
    EXPECT_TRUE(m_reports.empty()) << "said while held";
    file.ReleaseReports();
    ASSERT_EQ(m_reports.size(), 4u);
    for (std::size_t i = 0; i < m_reports.size(); i++) {
        const std::string line = ":" + std::to_string(i + 3) + ": ";
        EXPECT_NE(m_reports[i].find(line), std::string::npos) << m_reports[i];
    }
    // Version 1 was no fault until now; a least value of 2 makes this read refuse it, which gives
    // the fifth report.
    file.GetInt("version", 1, 2, 16);  // after the release, at once
    EXPECT_EQ(m_reports.size(), 5u);
}

TEST_F(SettingsTest, AChangeRewritesTheFileKeepingEveryOtherLineAndIsReadBackNextRun) {
    WriteFile("# tuned by hand\nversion = 1\nvolume = 7\nscale = 2\n\nfuture key = x y\n");
    {
        platform::SettingsFile file = Open();
        EXPECT_TRUE(file.SetInt("scale", 3));
        EXPECT_TRUE(file.SetBool("fullscreen", true));
    }
    EXPECT_EQ(ReadAll(m_path),
              "# tuned by hand\nversion = 1\nvolume = 7\nscale = 3\n\nfuture key = x y\nfullscreen = true\n");
    platform::SettingsFile again = Open();
    EXPECT_EQ(again.GetInt("scale", 1, 1, 16), 3);
    EXPECT_TRUE(again.GetBool("fullscreen", false));
    EXPECT_EQ(again.GetText("future key"), "x y");
    EXPECT_TRUE(m_reports.empty());
    EXPECT_FALSE(fs::exists(m_path.string() + ".new"));
}

// As Notepad saves it on Windows: a byte-order mark before the first line, CRLF endings.
TEST_F(SettingsTest, AFileWithAByteOrderMarkAndCrlfEndingsReadsLineForLine) {
    // The escape \xBF ends at the "s", which is no hex digit; a first key starting with a digit or
    // a letter from a to f would be drawn into it.
    WriteFile("\xEF\xBB\xBFscale = 2\r\nfullscreen = true\r\n");
    platform::SettingsFile file = Open();
    EXPECT_EQ(file.GetInt("scale", 1, 1, 16), 2);
    EXPECT_TRUE(file.GetBool("fullscreen", false));
    // front() is evaluated only when the check fails, and then the list has at least one entry.
    EXPECT_TRUE(m_reports.empty()) << m_reports.front();
    EXPECT_TRUE(file.SetInt("scale", 3));
    // One change rewrites the whole text, so the mark and the carriage returns are gone from the
    // untouched line too.
    EXPECT_EQ(ReadAll(m_path), "scale = 3\nfullscreen = true\n");
}

// Opening and reading create nothing; the first Set makes the folder and puts the two heading
// lines before the value.
TEST_F(SettingsTest, ANewFileStartsWithItsVersionAndTheFolderIsMade) {
    platform::SettingsFile file = Open();
    EXPECT_FALSE(fs::exists(m_path));
    EXPECT_EQ(file.GetInt("scale", 5, 1, 16), 5);
    EXPECT_TRUE(file.Set("scale", "fit"));
    EXPECT_EQ(ReadAll(m_path), "# Skyraid settings\nversion = 1\nscale = fit\n");
}

TEST_F(SettingsTest, SettingTheSameValueWritesNothing) {
    WriteFile("scale = 2\n");
    platform::SettingsFile file = Open();
    // With the file gone, a write would show by bringing it back. The unchanged value still counts
    // as success.
    fs::remove(m_path);
    EXPECT_TRUE(file.SetInt("scale", 2));
    EXPECT_FALSE(fs::exists(m_path));
}

TEST_F(SettingsTest, AFolderThatCannotBeWrittenIsReportedOnceAndTheValuesLastTheRun) {
    if (::geteuid() == 0) {
        // Root writes into read-only folders; a file where the folder should be stops it.
        fs::create_directories(m_dir);
        std::ofstream(m_path.parent_path()) << "not a folder";
    } else {
        WriteFile("scale = 2\n");
        // Read and execute without write lets the old file be loaded but no new one be made beside
        // it.
        fs::permissions(m_path.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    }
    platform::SettingsFile file = Open();
    EXPECT_FALSE(file.SetInt("scale", 3));
    EXPECT_FALSE(file.SetBool("fullscreen", true));
    // The value that could not be saved is still the one read back, and the second failure added
    // no report.
    EXPECT_EQ(file.GetInt("scale", 1, 1, 16), 3);
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_NE(m_reports[0].find("the settings cannot be saved"), std::string::npos);
}

// In the background a Set returns before its own text is on disk, so its result can only tell of a
// write already finished. FinishWriting comes before each look at the disk or at the reports;
// without it the test would race the writer.
TEST_F(SettingsTest, InTheBackgroundTheNewestTextReachesTheDiskAndAFailureIsSaidOnce) {
    {
        platform::SettingsFile file = Open();
        file.WriteInBackground();
        for (int scale = 1; scale <= 16; scale++) EXPECT_TRUE(file.SetInt("scale", scale));
        file.SetBool("fullscreen", true);
        file.FinishWriting();
        EXPECT_EQ(ReadAll(m_path), file.Text());
        EXPECT_NE(ReadAll(m_path).find("scale = 16\nfullscreen = true\n"), std::string::npos);
        file.SetInt("scale", 2);
    }  // the file's end waits for the last write
    EXPECT_NE(ReadAll(m_path).find("scale = 2\n"), std::string::npos);
    EXPECT_TRUE(m_reports.empty());

    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    std::ofstream(m_path.parent_path()) << "not a folder";  // where the folder should be
    platform::SettingsFile file = Open();
    file.WriteInBackground();
    // The result is not checked, because this write may not have failed yet when the call returns.
    file.SetInt("scale", 3);
    file.FinishWriting();
    EXPECT_FALSE(file.SetInt("scale", 4));  // the last write failed
    file.FinishWriting();
    EXPECT_EQ(file.GetInt("scale", 1, 1, 16), 4);
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_NE(m_reports[0].find("the settings cannot be saved"), std::string::npos);
}

TEST_F(SettingsTest, AFileThatIsNotTextIsSetAsideAndOneThatCannotBeReadIsNeverWrittenOver) {
    // The length is given because the text holds a zero byte, where a plain C string would end: 10
    // characters up to the newline and 3 bytes after it make 13.
    const std::string garbage("scale = 3\n\0\x01\x02", 13);
    WriteFile(garbage);
    {
        platform::SettingsFile file = Open();
        // The first line alone would be valid, yet nothing of the file is used. Its bytes are kept
        // under ".bad", which leaves the name free for the save that follows.
        EXPECT_EQ(file.GetInt("scale", 1, 1, 16), 1);
        EXPECT_EQ(ReadAll(m_path.string() + ".bad"), garbage);
        EXPECT_TRUE(file.SetInt("scale", 2));
    }
    // The save above made a new file, which must go before a folder can take its name.
    fs::remove(m_path);
    fs::create_directories(m_path);  // a folder where the file should be
    platform::SettingsFile file = Open();
    EXPECT_EQ(file.GetInt("scale", 1, 1, 16), 1);
    EXPECT_FALSE(file.SetInt("scale", 2));
    EXPECT_TRUE(fs::is_directory(m_path));
    // Setting aside speaks for itself on stderr; the unreadable file is said here.
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_NE(m_reports[0].find(m_path.string() + ": not a file"), std::string::npos);
    EXPECT_NE(m_reports[0].find("the default settings are used and none are saved"), std::string::npos);
}

}  // namespace
