/*
 * Creates, writes, reads and locks files by path, reporting failure through the return value and,
 * where the caller passes one, an error string. Replacing a file goes through a uniquely named
 * temporary beside it, moved over the target only once fully written. A file judged broken is
 * renamed rather than deleted, so its contents survive.
 */
#include "platform/user_files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/common/os_files.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Unique among the temporary files this process makes.
std::string TemporaryName(const fs::path& path) {
    static std::atomic<unsigned> counter{0};
    // For "a.txt" in process 4100 the first name is "a.txt.tmp.4100.0", the next file's number
    // being 1; the process number keeps two running copies apart.
    return path.filename().string() + ".tmp." + std::to_string(os::ProcessId()) + "." + std::to_string(counter++);
}

}  // namespace

bool MakeFolder(const fs::path& folder, std::string* error) {
    std::error_code ec;
    if (folder.empty()) {
        if (error) *error = "no home folder is known";
        return false;
    }
    fs::create_directories(folder, ec);
    // A folder that exists already counts as success, so the return value of create_directories,
    // false in that case, is not used.
    if (!ec && fs::is_directory(folder, ec)) return true;
    if (error) *error = folder.string() + ": " + (ec ? ec.message() : "not a folder");
    return false;
}

bool WriteFileAtomically(const fs::path& path, std::string_view text, std::string* error, FileAccess access) {
    // In the target's own folder, so that the move stays within one file system.
    const fs::path temporary = path.parent_path() / TemporaryName(path);
    auto fail = [&](const std::string& why) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        if (error) *error = path.string() + ": " + why;
        return false;
    };
    std::string why;
    if (!os::WriteNewFile(temporary, text, &why, access == FileAccess::OwnerOnly)) return fail(why);
    // The system's error text is taken before `fail` runs, since removing the temporary could
    // overwrite it.
    if (!os::MoveOver(temporary, path)) return fail("cannot replace: " + os::LastError());
    return true;
}

bool CreateNewFile(const fs::path& path, std::string* error) {
    const bool made = os::MakeNewFile(path);
    if (!made && error) *error = path.string() + ": " + os::LastError();
    return made;
}

std::optional<std::string> ReadWholeFile(const fs::path& path, std::string* error) {
    // Cleared first so that callers can tell the outcomes apart: nothing returned and no error
    // means no file was found, nothing with an error means it is there but unusable. An empty file
    // gives an empty string.
    if (error) error->clear();
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
    if (!fs::is_regular_file(path, ec)) {
        if (error) *error = path.string() + ": not a file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        if (error) *error = path.string() + ": cannot be read";
        return std::nullopt;
    }
    return text.str();
}

fs::path SetAsideBrokenFile(const fs::path& path, std::string_view why) {
    std::error_code ec;
    for (int n = 1; n < 1000; n++) {
        fs::path aside = path;
        // Tries ".bad", then ".bad.2" up to ".bad.999", so earlier broken copies are kept.
        aside += n == 1 ? std::string(".bad") : ".bad." + std::to_string(n);
        if (fs::exists(aside, ec)) continue;
        fs::rename(path, aside, ec);
        if (ec) break;
        std::fprintf(stderr, "skyraid: %s: %.*s; kept aside as %s\n", path.string().c_str(),
                     int(why.size()), why.data(), aside.filename().string().c_str());
        return aside;
    }
    // Reached with `ec` set when the rename failed, or clear when every name was taken; the empty
    // path returned tells the caller the file was not moved.
    std::fprintf(stderr, "skyraid: %s: %.*s; it could not be moved aside (%s)\n",
                 path.string().c_str(), int(why.size()), why.data(),
                 ec ? ec.message().c_str() : "too many set aside already");
    return {};
}

FileLock::FileLock(const fs::path& path) {
    fs::path lockPath = path;
    // The lock is held on a neighbouring file, so the file itself can be replaced meanwhile.
    lockPath += ".lock";
    m_lock = os::Lock(lockPath);
    m_locked = m_lock != -1;
}

FileLock::~FileLock() { os::Unlock(m_lock); }

}  // namespace platform
