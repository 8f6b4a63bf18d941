/*
 * Checks the helpers for a user's own files against the real file system: where the folders lie,
 * making them, writing atomically, reading whole, setting broken files aside and locking. The
 * fixture gives each test an empty folder of its own and removes it afterwards; tests plant files
 * with Put, then compare content through Get and the folder's listing through Names. The folder
 * test works on environment variables instead, which belong to the whole process, so it cannot
 * share that process with threads that read them.
 */
#include "platform/user_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

class UserFiles : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("skyraid-user-files-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    // A test may have taken write permission from the folder, and without it the entries could not
    // be removed. This runs after a failed assertion too.
    void TearDown() override {
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(m_dir);
    }
    // The parent folder must exist already. An existing file is replaced, and a failed write goes
    // unnoticed here.
    static void Put(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string Get(const fs::path& path) {
        std::string error;
        return platform::ReadWholeFile(path, &error).value_or("<none>");
    }
    // Lists folders as well as files, but not what lies inside them, so a forgotten temporary file
    // shows up. The iterator promises no order, hence the sort.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path m_dir;
};

TEST_F(UserFiles, FoldersFollowXdgAndFallBackToHome) {
    struct Case {
        platform::UserFolder kind;
        const char* variable;
        const char* underHome;
    };
    const Case cases[] = {
        {platform::UserFolder::Config, "XDG_CONFIG_HOME", ".config/skyraid"},
        {platform::UserFolder::State, "XDG_STATE_HOME", ".local/state/skyraid"},
        {platform::UserFolder::Data, "XDG_DATA_HOME", ".local/share/skyraid"},
    };
    const char* home = std::getenv("HOME");
    // Copied at once, since the pointer from getenv may not survive the setenv that follows.
    const std::string savedHome = home ? home : "";
    setenv("HOME", "/home/someone", 1);
    for (const Case& c : cases) {
        const char* old = std::getenv(c.variable);
        const std::string saved = old ? old : "";
        setenv(c.variable, "/x/y", 1);
        EXPECT_EQ(platform::UserFolderPath(c.kind), fs::path("/x/y/skyraid")) << c.variable;
        // A relative or empty value is not to be used.
        for (const char* ignored : {"", "relative/dir"}) {
            setenv(c.variable, ignored, 1);
            EXPECT_EQ(platform::UserFolderPath(c.kind), fs::path("/home/someone") / c.underHome);
        }
        unsetenv(c.variable);
        EXPECT_EQ(platform::UserFolderPath(c.kind), fs::path("/home/someone") / c.underHome);
        // A variable that was not set before stays unset, as the line above the last check left
        // it.
        if (old) setenv(c.variable, saved.c_str(), 1);
    }
    setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(UserFiles, MakeFolderMakesParentsAndSaysWhyItCannot) {
    std::string error;
    EXPECT_TRUE(platform::MakeFolder(m_dir / "a/b/c", &error)) << error;
    EXPECT_TRUE(fs::is_directory(m_dir / "a/b/c"));
    Put(m_dir / "file", "x");
    // The parent is a plain file here, so no folder can be made under it, and the error must name
    // the path.
    EXPECT_FALSE(platform::MakeFolder(m_dir / "file/sub", &error));
    EXPECT_NE(error.find("file/sub"), std::string::npos) << error;
}

TEST_F(UserFiles, AtomicWriteReplacesTheFileAndLeavesNoTemporaryFile) {
    const fs::path file = m_dir / "scores";
    std::string error;
    ASSERT_TRUE(platform::WriteFileAtomically(file, "first\n", &error)) << error;
    // The first write creates the file and the second has one to replace, so both ways are
    // covered.
    ASSERT_TRUE(platform::WriteFileAtomically(file, "second\n", &error)) << error;
    EXPECT_EQ(Get(file), "second\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"scores"});
}

TEST_F(UserFiles, FailedAtomicWriteKeepsTheOldContentAndCleansUp) {
    // A folder where the file should be: the rename fails after the temporary is written.
    fs::create_directories(m_dir / "scores" / "inside");
    std::string error;
    EXPECT_FALSE(platform::WriteFileAtomically(m_dir / "scores", "new\n", &error));
    EXPECT_NE(error.find("scores"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(m_dir / "scores" / "inside"));
    // Only the folder is listed, so the temporary file was removed after the failed rename.
    EXPECT_EQ(Names(), std::vector<std::string>{"scores"});

    // A folder that cannot be written to (root writes anywhere, so it is skipped then).
    if (geteuid() != 0) {
        Put(m_dir / "kept", "old\n");
        // The folder can still be entered and read, so Get works below, but no temporary file can
        // be created in it. The write therefore fails before it touches the old file.
        fs::permissions(m_dir, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(platform::WriteFileAtomically(m_dir / "kept", "new\n", &error));
        EXPECT_NE(error.find("temporary"), std::string::npos) << error;
        EXPECT_EQ(Get(m_dir / "kept"), "old\n");
    }
    // A folder that does not exist.
    EXPECT_FALSE(platform::WriteFileAtomically(m_dir / "missing" / "f", "x", &error));
}

TEST_F(UserFiles, ReadingTellsMissingFromUnreadable) {
    // The old text shows that the call clears the error itself. Both failures return no value; a
    // missing file leaves the error empty and an unreadable one fills it, which is how a caller
    // tells them apart.
    std::string error = "stale";
    EXPECT_FALSE(platform::ReadWholeFile(m_dir / "none", &error));
    EXPECT_TRUE(error.empty());
    fs::create_directories(m_dir / "folder");
    EXPECT_FALSE(platform::ReadWholeFile(m_dir / "folder", &error));
    EXPECT_FALSE(error.empty());
    // The explicit length keeps the zero byte and the "b" after it; reading must return all three
    // bytes.
    Put(m_dir / "f", std::string("a\0b", 3));
    EXPECT_EQ(platform::ReadWholeFile(m_dir / "f", &error), std::string("a\0b", 3));
}

TEST_F(UserFiles, BrokenFilesAreSetAsideUnderFreeNames) {
    for (const char* text : {"one", "two", "three"}) {
        // Setting aside moves the file away, so each round needs a new one. The names run
        // scores.bad, scores.bad.2, scores.bad.3.
        Put(m_dir / "scores", text);
        ::testing::internal::CaptureStderr();
        const fs::path aside = platform::SetAsideBrokenFile(m_dir / "scores", "line 3 is not a score");
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(aside.empty());
        EXPECT_EQ(Get(aside), text);
        // One newline means the whole message is a single line.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("line 3 is not a score"), std::string::npos) << said;
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"scores.bad", "scores.bad.2", "scores.bad.3"}));
    // The first file set aside still has its own text, so later rounds did not write over it.
    EXPECT_EQ(Get(m_dir / "scores.bad"), "one");
}

TEST_F(UserFiles, LockMakesASecondHolderWait) {
    const fs::path file = m_dir / "scores";
    std::atomic<bool> secondHasIt{false};
    // Declared outside the block so that it can be joined after the first lock is released; a join
    // inside would wait forever, since the thread itself waits for that lock.
    std::thread second;
    {
        platform::FileLock first(file);
        // Stops the test before the thread starts, so no running thread is left unjoined.
        ASSERT_TRUE(first.Locked());
        // flock locks belong to the open file, so a second open in this process waits too.
        second = std::thread([&] {
            platform::FileLock lock(file);
            secondHasIt = lock.Locked();
        });
        // Gives the thread time to reach the lock. If it is slow to start, the check below still
        // passes, so a busy machine cannot make the test fail.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(secondHasIt);
    }
    second.join();
    EXPECT_TRUE(secondHasIt);
    // With no folder to hold it the lock cannot be taken, and Locked() says so.
    EXPECT_FALSE(platform::FileLock(m_dir / "missing" / "scores").Locked());
}

}  // namespace
