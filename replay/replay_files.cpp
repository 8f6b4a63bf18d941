/*
 * Names, creates and prunes the recording files of a folder. NewRecordingFile builds the name from
 * the local time with zero-padded fields, largest unit first, and PruneRecordings relies on that
 * form to recognise recordings and to order them by name alone, without looking at file times.
 */
#include "replay/replay_files.h"

#include <algorithm>
#include <cstdio>

#include "platform/user_files.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kExtension = ".replay";

std::tm LocalTime(std::time_t when) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &when);
#else
    localtime_r(&when, &local);
#endif
    return local;
}

// Recordings this program names: a date and time, maybe a number, ".replay".
bool IsRecordingName(const std::string& name) {
    // The stem 2026-12-17_04-39-08 has 19 characters and ".replay" has 7. The size test comes
    // first so that name[4] and name[10] exist.
    return name.size() >= 19 + 7 && name.ends_with(kExtension) && name[4] == '-' && name[10] == '_';
}

}  // namespace

std::string LocalDateTime(std::time_t when, char dateSep) {
    const std::tm t = LocalTime(when);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d%c%02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, dateSep, t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

fs::path NewRecordingFile(const fs::path& folder, std::time_t when, std::string* error) {
    if (!platform::MakeFolder(folder, error)) return {};
    const std::tm t = LocalTime(when);
    char stem[80];
    // Dashes stand in the time because Windows allows no colon in a file name.
    std::snprintf(stem, sizeof stem, "%04d-%02d-%02d_%02d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    for (int n = 1; n < 1000; n++) {
        // Built by appending: GCC 12 warns wrongly about "-" + std::string at -O2.
        std::string name = stem;
        if (n > 1) name.append("-").append(std::to_string(n));
        const fs::path file = folder / name.append(kExtension);
        if (platform::CreateNewFile(file, error)) return file;
        std::error_code ec;
        // A name already taken leads to the next number; if no such file exists, creating it
        // failed for another reason and further numbers are not tried.
        if (!fs::exists(file, ec)) return {};
    }
    if (error) *error = folder.string() + ": too many recordings begun in one second";
    return {};
}

void PruneRecordings(const fs::path& folder, std::size_t keep, const std::vector<std::string>& alsoKeep) {
    std::vector<std::string> names;
    std::error_code ec;
    // Names are gathered before anything is removed, so the folder does not change during the
    // walk. A folder that cannot be opened gives no names.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (IsRecordingName(name) && it->is_regular_file(ec)) names.push_back(name);
    }
    // The names sort by the time their runs began; a -2 of the same second sorts after.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string sa = a.substr(0, 19), sb = b.substr(0, 19);
        if (sa != sb) return sa > sb;
        // In the same second the longer name is newer: -10 comes before -2, which plain text order
        // would reverse.
        return a.size() != b.size() ? a.size() > b.size() : a > b;
    });
    // Newest first, so the names from index `keep` on are the oldest. With 53 files, `keep` 50 and
    // one of the last three in `alsoKeep`, two are removed.
    for (std::size_t i = keep; i < names.size(); i++) {
        if (std::find(alsoKeep.begin(), alsoKeep.end(), names[i]) != alsoKeep.end()) continue;
        fs::remove(folder / names[i], ec);
    }
}
