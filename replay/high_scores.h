// The table of the ten best games: score, date, how long the game lasted and the name of
// its recording. Kept in the data folder as "scores", plain text; see
// docs/replay-format.md.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kScoresVersionLine = "skyraid-scores 1";
inline constexpr std::size_t kHighScoreCount = 10;

struct HighScore {
    int score = 0;
    std::string date;    // local time, 2026-12-17T04:39:08
    long seconds = 0;    // how long the game lasted
    std::string replay;  // a file name in the replays folder, or "-"
};

// Best first. False, with "line N: what is wrong" in `error`, for a table that is not
// understood as a whole.
bool ParseHighScores(std::string_view text, std::vector<HighScore>& table, std::string& error);
std::string FormatHighScores(const std::vector<HighScore>& table);
// Puts `entry` in its place, after the games with the same score; false when it does not
// make the ten best (a game of 0 points never does).
bool InsertHighScore(std::vector<HighScore>& table, const HighScore& entry);
// A file name that names a recording and nothing else: letters, digits, '.', '_', '-'.
bool IsPlainFileName(std::string_view name);
// "1:05" for 65 seconds.
std::string FormatDuration(long seconds);

// The file of the table, shared by every running copy of the program.
class HighScoreFile {
public:
    explicit HighScoreFile(std::filesystem::path folder);

    // The table, read under the lock; an empty one when there is none or it cannot be
    // read. A file that is not understood is set aside as scores.bad and the table starts
    // afresh.
    std::vector<HighScore> Load();
    // Under the lock: the table read again, the entry put in, the table written out
    // atomically. Returns the table as it then stands. When the folder cannot be written,
    // says so once on stderr and keeps the entry for this run only.
    std::vector<HighScore> Add(const HighScore& entry);

    // Whether the table could be written now; when not, says so once on stderr, as Add
    // would at a game over.
    bool CheckWritable();

private:
    std::vector<HighScore> Read();
    // `table` with the entries of this run that could not be written.
    std::vector<HighScore> WithUnsaved(std::vector<HighScore> table) const;
    void SayCannotSave(const std::string& why);

    std::filesystem::path m_folder;
    std::filesystem::path m_file;
    std::vector<HighScore> m_unsaved;  // entries of this run that could not be written
    bool m_said = false;
};
