#include "replay/high_scores.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "platform/user_files.h"

namespace {

template <typename Number>
bool Parse(std::string_view word, Number& out) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size() && !word.empty();
}

bool IsDate(std::string_view d) {
    constexpr std::string_view pattern = "dddd-dd-ddTdd:dd:dd";
    if (d.size() != pattern.size()) return false;
    for (std::size_t i = 0; i < d.size(); i++) {
        if (pattern[i] == 'd' ? (d[i] < '0' || d[i] > '9') : d[i] != pattern[i]) return false;
    }
    return true;
}

bool ParseDuration(std::string_view text, long& seconds) {
    const std::size_t colon = text.find(':');
    long minutes = 0;
    int secs = 0;
    if (colon == std::string_view::npos || text.size() - colon != 3 ||
        !Parse(text.substr(0, colon), minutes) || !Parse(text.substr(colon + 1), secs) ||
        minutes < 0 || minutes > 10'000'000 || secs < 0 || secs > 59) {
        return false;
    }
    seconds = minutes * 60 + secs;
    return true;
}

bool ParseEntry(std::string_view line, HighScore& entry) {
    std::vector<std::string_view> w;
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t start = line.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) break;
        std::size_t end = line.find_first_of(" \t", start);
        if (end == std::string_view::npos) end = line.size();
        w.push_back(line.substr(start, end - start));
        at = end;
    }
    if (w.size() != 4 || !Parse(w[0], entry.score) || entry.score <= 0 || !IsDate(w[1]) ||
        !ParseDuration(w[2], entry.seconds) || !(w[3] == "-" || IsPlainFileName(w[3]))) {
        return false;
    }
    entry.date = w[1];
    entry.replay = w[3];
    return true;
}

bool Better(const HighScore& a, const HighScore& b) { return a.score > b.score; }

}  // namespace

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name.size() > 100 || name.front() == '.' || name.front() == '-') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '_' || c == '-';
    });
}

std::string FormatDuration(long seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", seconds / 60, seconds % 60);
    return text;
}

bool ParseHighScores(std::string_view text, std::vector<HighScore>& table, std::string& error) {
    table.clear();
    int number = 0;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        number++;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (number == 1) {
            if (line != kScoresVersionLine) {
                error = "line 1: expected \"" + std::string(kScoresVersionLine) + "\"";
                return false;
            }
            continue;
        }
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#') continue;
        HighScore entry;
        if (!ParseEntry(line, entry)) {
            error = "line " + std::to_string(number) +
                    ": expected SCORE (from 1) DATE (2026-01-31T23:59:00) DURATION (M:SS) REPLAY";
            return false;
        }
        if (table.size() == kHighScoreCount) {
            error = "line " + std::to_string(number) + ": more than ten scores";
            return false;
        }
        table.push_back(entry);
    }
    if (number == 0) {
        error = "line 1: empty file";
        return false;
    }
    std::stable_sort(table.begin(), table.end(), Better);
    return true;
}

std::string FormatHighScores(const std::vector<HighScore>& table) {
    std::string text(kScoresVersionLine);
    text += "\n# score  date  duration  replay\n";
    for (const HighScore& e : table) {
        text += std::to_string(e.score) + " " + e.date + " " + FormatDuration(e.seconds) + " " +
                (e.replay.empty() ? "-" : e.replay) + "\n";
    }
    return text;
}

bool InsertHighScore(std::vector<HighScore>& table, const HighScore& entry) {
    if (entry.score <= 0) return false;
    const auto at = std::upper_bound(table.begin(), table.end(), entry, Better);
    if (std::size_t(at - table.begin()) >= kHighScoreCount) return false;
    table.insert(at, entry);
    if (table.size() > kHighScoreCount) table.resize(kHighScoreCount);
    return true;
}

HighScoreFile::HighScoreFile(std::filesystem::path folder)
    : m_folder(std::move(folder)), m_file(m_folder / "scores") {}

std::vector<HighScore> HighScoreFile::Read() {
    std::string error;
    const std::optional<std::string> text = platform::ReadWholeFile(m_file, &error);
    std::vector<HighScore> table;
    if (!text) {
        if (!error.empty() && !m_said) std::fprintf(stderr, "skyraid: %s\n", error.c_str());
        m_said = m_said || !error.empty();
    } else if (!ParseHighScores(*text, table, error)) {
        platform::SetAsideBrokenFile(m_file, error);
        table.clear();
    }
    return table;
}

std::vector<HighScore> HighScoreFile::WithUnsaved(std::vector<HighScore> table) const {
    for (const HighScore& e : m_unsaved) InsertHighScore(table, e);
    return table;
}

std::vector<HighScore> HighScoreFile::Load() {
    // Under the lock, as another copy may be writing it (in the page, taking the lock is
    // also what brings in the table another tab wrote).
    const platform::FileLock lock(m_file);
    return WithUnsaved(Read());
}

std::vector<HighScore> HighScoreFile::Add(const HighScore& entry) {
    std::string error;
    if (platform::MakeFolder(m_folder, &error)) {
        const platform::FileLock lock(m_file);
        if (lock.Locked()) {
            std::vector<HighScore> table = Read();
            if (!InsertHighScore(table, entry) ||
                platform::WriteFileAtomically(m_file, FormatHighScores(table), &error)) {
                return WithUnsaved(std::move(table));
            }
        } else {
            error = m_file.string() + ": cannot be locked for writing";
        }
    }
    SayCannotSave(error);
    m_unsaved.push_back(entry);
    return Load();
}

bool HighScoreFile::CheckWritable() {
    std::string error;
    if (platform::MakeFolder(m_folder, &error)) {
        if (platform::FileLock(m_file).Locked()) return true;
        error = m_file.string() + ": cannot be locked for writing";
    }
    SayCannotSave(error);
    return false;
}

void HighScoreFile::SayCannotSave(const std::string& why) {
    if (!m_said) {
        std::fprintf(stderr, "skyraid: the high scores cannot be saved; they last until the program ends (%s)\n",
                     why.c_str());
    }
    m_said = true;
}
