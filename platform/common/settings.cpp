#include "platform/settings.h"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/user_files.h"

namespace platform {
namespace {

constexpr std::string_view kSpaces = " \t\r";
constexpr std::size_t kLargestFile = 64 * 1024;  // a settings file is a few lines

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(kSpaces);
    return s.substr(first, last - first + 1);
}

bool IsComment(std::string_view trimmed) { return trimmed.empty() || trimmed[0] == '#' || trimmed[0] == ';'; }

// Built by appending: GCC 12 warns wrongly about "'" + std::string at -O2.
std::string Quoted(std::string_view text) { return std::string("'").append(text).append("'"); }

void ToStderr(const std::string& line) { std::fprintf(stderr, "skyraid: %s\n", line.c_str()); }

// The file at `path` given `text`, its folder made if need be; false with the reason in
// `error` when it cannot be.
bool WriteSettingsText(const std::string& path, const std::string& text, std::string* error) {
    const std::filesystem::path file(path);
    return (file.parent_path().empty() || MakeFolder(file.parent_path(), error)) &&
           WriteFileAtomically(file, text, error);
}

std::string CannotSave(const std::string& error) {
    return error + "; the settings cannot be saved, changes last until the program ends";
}

}  // namespace

// The thread that writes the file: it takes the newest text handed over, writes it, and
// sleeps until there is another. It knows the file by its path alone, so that the
// SettingsFile may move.
struct SettingsFile::Writer {
    std::string path;
    Reporter report;
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<std::string> pending;  // the text to write next
    bool writing = false;
    bool failed = false;  // said once
    bool stopping = false;
    std::thread thread;

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return pending || stopping; });
            if (!pending) return;  // stopping, with everything written
            const std::string text = std::move(*pending);
            pending.reset();
            writing = true;
            lock.unlock();
            std::string error;
            const bool written = WriteSettingsText(path, text, &error);
            lock.lock();
            writing = false;
            if (!written && !failed) {
                failed = true;
                report(CannotSave(error));
            }
            changed.notify_all();
        }
    }
};

SettingsFile::SettingsFile(std::string path, Reporter report)
    : m_path(std::move(path)), m_report(report ? std::move(report) : Reporter(ToStderr)) {}

SettingsFile::SettingsFile(SettingsFile&&) noexcept = default;

SettingsFile::~SettingsFile() {
    if (!m_writer) return;
    {
        const std::lock_guard lock(m_writer->mutex);
        m_writer->stopping = true;
    }
    m_writer->changed.notify_all();
    m_writer->thread.join();
}

void SettingsFile::WriteInBackground() {
#ifndef __EMSCRIPTEN__  // the page's build has no threads
    if (m_writer) return;
    m_writer = std::make_unique<Writer>();
    m_writer->path = m_path;
    m_writer->report = m_report;
    m_writer->failed = m_bWriteFailed;
    m_writer->thread = std::thread([writer = m_writer.get()] { writer->Run(); });
#endif
}

void SettingsFile::FinishWriting() {
    if (!m_writer) return;
    std::unique_lock lock(m_writer->mutex);
    m_writer->changed.wait(lock, [this] { return !m_writer->pending && !m_writer->writing; });
}

void SettingsFile::Load() {
    m_lines.clear();
    m_bReadFailed = false;
    std::string error;
    const std::optional<std::string> content = ReadWholeFile(m_path, &error);
    if (!content) {
        if (error.empty()) return;  // no file yet
        // Writing over it would lose what a person may still want from it.
        m_bReadFailed = true;
        m_report(error + "; the default settings are used and none are saved");
        return;
    }
    if (content->size() > kLargestFile || content->find('\0') != std::string::npos) {
        m_bReadFailed = SetAsideBrokenFile(m_path, "not a settings file; the default settings are used").empty();
        return;
    }
    Parse(*content);
}

void SettingsFile::Parse(std::string_view text) {
    m_lines.clear();
    // Notepad starts a UTF-8 file with a byte-order mark; it is no part of the first line.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        number++;
        Line line{std::string(raw.ends_with('\r') ? raw.substr(0, raw.size() - 1) : raw), {}, {}};
        const std::string_view trimmed = Trim(raw);
        const auto eq = trimmed.find('=');
        if (!IsComment(trimmed)) {
            const std::string_view key = Trim(trimmed.substr(0, eq == std::string_view::npos ? 0 : eq));
            if (eq == std::string_view::npos || key.empty()) {
                Report(number, Quoted(trimmed) + " is not 'key = value'; the line is ignored");
            } else {
                line.key = key;
                line.value = Trim(trimmed.substr(eq + 1));
            }
        }
        m_lines.push_back(std::move(line));
    }
    if (const Line* version = Find("version")) {
        const int read = GetInt("version", kVersion, 1, 1 << 30);
        if (read > kVersion) {
            Report(int(version - m_lines.data()) + 1,
                   "written by a later Skyraid (version " + version->value + "); what is known is read");
        }
    }
}

std::optional<std::string> SettingsFile::GetText(std::string_view key) const {
    const Line* line = Find(key);
    return line ? std::optional<std::string>(line->value) : std::nullopt;
}

int SettingsFile::GetInt(std::string_view key, int fallback, int min, int max) {
    return Get<int>(key, fallback,
                    "a whole number from " + std::to_string(min) + " to " + std::to_string(max),
                    [min, max](const std::string& text) -> std::optional<int> {
                        // Read without exceptions, which the browser build leaves out; a
                        // leading plus is taken, as strtol takes it.
                        const char* first = text.data();
                        const char* last = text.data() + text.size();
                        if (last - first >= 2 && *first == '+' && first[1] != '-') first++;
                        long value = 0;
                        const auto [end, ec] = std::from_chars(first, last, value, 10);
                        if (ec == std::errc() && end == last && value >= min && value <= max) return int(value);
                        return std::nullopt;
                    });
}

bool SettingsFile::GetBool(std::string_view key, bool fallback) {
    return Get<bool>(key, fallback, "true or false", [](const std::string& text) -> std::optional<bool> {
        for (const char* yes : {"true", "yes", "on", "1"})
            if (text == yes) return true;
        for (const char* no : {"false", "no", "off", "0"})
            if (text == no) return false;
        return std::nullopt;
    });
}

bool SettingsFile::Set(std::string_view key, std::string_view value) {
    Line* line = const_cast<Line*>(Find(key));
    if (line && line->value == value) return true;
    const std::string text = std::string(key) + " = " + std::string(value);
    if (line) {
        line->text = text;
        line->value = value;
    } else {
        if (!Find("version")) {
            m_lines.insert(m_lines.begin(), Line{"version = " + std::to_string(kVersion), "version",
                                                 std::to_string(kVersion)});
            m_lines.insert(m_lines.begin(), Line{"# Skyraid settings", {}, {}});
        }
        m_lines.push_back(Line{text, std::string(key), std::string(value)});
    }
    // A value that was reported as wrong has now been put right.
    if (const auto reported = m_reportedKeys.find(key); reported != m_reportedKeys.end()) {
        m_reportedKeys.erase(reported);
    }
    return Write();
}

std::string SettingsFile::Text() const {
    std::string text;
    for (const Line& line : m_lines) text += line.text + "\n";
    return text;
}

void SettingsFile::ReportValue(std::string_view key, std::string_view wanted) {
    if (!m_reportedKeys.emplace(key).second) return;
    const Line* line = Find(key);
    std::string what = Quoted(Trim(line->text));
    what.append(": ").append(key).append(" wants ").append(wanted).append("; the default is used");
    Report(int(line - m_lines.data()) + 1, what);
}

void SettingsFile::Report(int lineNumber, const std::string& what) {
    std::string where = m_path;
    if (lineNumber > 0) where.append(":").append(std::to_string(lineNumber));
    where.append(": ").append(what);
    if (m_bHolding) {
        m_held.emplace_back(lineNumber, std::move(where));
    } else {
        m_report(where);
    }
}

void SettingsFile::HoldReports() { m_bHolding = true; }

void SettingsFile::ReleaseReports() {
    m_bHolding = false;
    std::stable_sort(m_held.begin(), m_held.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [line, text] : m_held) m_report(text);
    m_held.clear();
}

const SettingsFile::Line* SettingsFile::Find(std::string_view key) const {
    const Line* found = nullptr;  // the last one counts
    for (const Line& line : m_lines)
        if (line.key == key) found = &line;
    return found;
}

bool SettingsFile::Write() {
    if (m_bReadFailed) return false;
    if (m_writer) {
        const std::lock_guard lock(m_writer->mutex);
        m_writer->pending = Text();
        m_writer->changed.notify_all();
        return !m_writer->failed;
    }
    std::string error;
    const bool written = WriteSettingsText(m_path, Text(), &error);
    if (!written && !m_bWriteFailed) {
        m_bWriteFailed = true;
        m_report(CannotSave(error));
    }
    return written;
}

namespace {
SettingsFile* g_pSettings = nullptr;  // the run's, once asked for
}  // namespace

SettingsFile& Settings() {
    static SettingsFile* settings = [] {
        auto* file = new SettingsFile((UserFolderPath(UserFolder::Config) / "settings.ini").string());
        // Said in line order once the program has read its settings at start-up.
        file->HoldReports();
        file->Load();
        file->WriteInBackground();
        g_pSettings = file;
        return file;
    }();
    return *settings;
}

void FinishSettingsWrites() {
    if (g_pSettings) g_pSettings->FinishWriting();
}

}  // namespace platform
