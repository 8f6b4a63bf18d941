// The program's settings: one plain text file of `key = value` lines that a person can
// read and edit, with a version line at the top. Any part of the program may keep a
// setting in it: ask with a typed Get and a default, change it with Set.
//
// Reading is forgiving: a line that is not `key = value`, or a value that does not fit
// its setting, is named on stderr once (file and line) and the setting's default used.
// Writing is careful: only when a value changes, the whole file at once (a temporary
// file, flushed, then renamed over the old one), every other line kept as it was, so
// keys this program does not know survive. A file that cannot be written is said once,
// and the program goes on with the values it has. A file that is not text is set aside
// (settings.ini.bad) and one that cannot be read is never written over.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class SettingsFile {
public:
    using Reporter = std::function<void(const std::string& line)>;

    // The store kept in `path`; nothing is read until Load. Problems go to `report`
    // (default: stderr, prefixed with the program's name).
    explicit SettingsFile(std::string path, Reporter report = {});
    SettingsFile(SettingsFile&&) noexcept;
    ~SettingsFile();  // waits for a write in the background to end

    // Reads the file; a missing file is an empty store.
    void Load();
    // Between these two, problems are kept and then said in the order of their lines,
    // however the program happens to read its keys: hold before Load, release once the
    // program has read what it reads at start-up. Afterwards they are said at once.
    void HoldReports();
    void ReleaseReports();
    // Takes the lines from `text` instead of the file (what Load does once it has read it).
    void Parse(std::string_view text);

    const std::string& Path() const { return m_path; }
    // The value as written, without the spaces around it; nothing when the key is absent.
    std::optional<std::string> GetText(std::string_view key) const;
    // The value turned into a T by `parse`; `fallback` when the key is absent, or when
    // `parse` rejects it (reported once, saying it wants `wanted`).
    template <typename T, typename Parse>
    T Get(std::string_view key, T fallback, std::string_view wanted, Parse parse) {
        const std::optional<std::string> text = GetText(key);
        if (!text) return fallback;
        if (std::optional<T> value = parse(*text)) return *value;
        ReportValue(key, wanted);
        return fallback;
    }
    // A whole number from `min` to `max`.
    int GetInt(std::string_view key, int fallback, int min, int max);
    // true / false (also yes / no, on / off, 1 / 0).
    bool GetBool(std::string_view key, bool fallback);

    // Gives `key` the value `value` and writes the file if that changed anything. False
    // when the file could not be written (said once a run); in the background, when the
    // last write failed.
    bool Set(std::string_view key, std::string_view value);
    bool SetInt(std::string_view key, int value) { return Set(key, std::to_string(value)); }
    bool SetBool(std::string_view key, bool value) { return Set(key, value ? "true" : "false"); }

    // The file's text as Set writes it.
    std::string Text() const;

    // From now on Set hands the new text to a thread of its own and returns at once, so
    // that a key that changes a setting (F11, Ctrl+Plus, M) never waits for the disk; the
    // newest text is the one written. Where there are no threads (the page), Set goes on
    // writing at once.
    void WriteInBackground();
    // Waits until what Set changed is on disk.
    void FinishWriting();

    // The version written on new files; a file of a later version is read as far as it goes.
    static constexpr int kVersion = 1;

private:
    struct Line {
        std::string text;  // as read, or as Set made it
        std::string key;   // empty for a comment, a blank or a malformed line
        std::string value;
    };

    void ReportValue(std::string_view key, std::string_view wanted);
    void Report(int lineNumber, const std::string& what);
    const Line* Find(std::string_view key) const;
    bool Write();
    struct Writer;

    std::string m_path;
    Reporter m_report;
    bool m_bHolding = false;
    std::vector<std::pair<int, std::string>> m_held;  // by line number
    std::vector<Line> m_lines;
    std::set<std::string, std::less<>> m_reportedKeys;
    bool m_bWriteFailed = false;
    bool m_bReadFailed = false;  // the file is there but could not be read: never write over it
    std::unique_ptr<Writer> m_writer;
};

// The settings file of this run: settings.ini in the user's folder of settings
// (UserFolder::Config), loaded the first time it is asked for.
SettingsFile& Settings();
// Waits until the settings of this run are on disk, if the file was ever asked for: at
// the end of the program, and before the system may end it without a word.
void FinishSettingsWrites();

}  // namespace platform
