#include "platform/user_files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr const char* kProgramFolder = "skyraid";

#ifdef _WIN32
fs::path FromEnvironment(const wchar_t* name) {
    const wchar_t* value = _wgetenv(name);
    return value && *value ? fs::path(value) : fs::path();
}
#else
// An XDG variable counts only when it holds an absolute path.
fs::path FromXdg(const char* name, const char* fallbackUnderHome) {
    if (const char* value = std::getenv(name); value && *value == '/') return fs::path(value);
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    return fs::path(home) / fallbackUnderHome;
}
#endif

// Unique among the temporary files this process makes.
std::string TemporaryName(const fs::path& path) {
    static std::atomic<unsigned> counter{0};
#ifdef _WIN32
    const unsigned long pid = GetCurrentProcessId();
#else
    const unsigned long pid = static_cast<unsigned long>(getpid());
#endif
    return path.filename().string() + ".tmp." + std::to_string(pid) + "." +
           std::to_string(counter++);
}

std::string SystemError() {
#ifdef _WIN32
    return "system error " + std::to_string(GetLastError());
#else
    return std::strerror(errno);
#endif
}

}  // namespace

fs::path UserFolderPath(UserFolder kind) {
#ifdef _WIN32
    const fs::path base = FromEnvironment(kind == UserFolder::State ? L"LOCALAPPDATA" : L"APPDATA");
    return base.empty() ? base : base / "Skyraid";
#else
    fs::path base;
    switch (kind) {
        case UserFolder::Config: base = FromXdg("XDG_CONFIG_HOME", ".config"); break;
        case UserFolder::State: base = FromXdg("XDG_STATE_HOME", ".local/state"); break;
        case UserFolder::Data: base = FromXdg("XDG_DATA_HOME", ".local/share"); break;
    }
    return base.empty() ? base : base / kProgramFolder;
#endif
}

std::string UserFolderText(UserFolder kind) {
#ifdef _WIN32
    return kind == UserFolder::State ? "%LOCALAPPDATA%\\Skyraid" : "%APPDATA%\\Skyraid";
#else
    switch (kind) {
        case UserFolder::Config: return "$XDG_CONFIG_HOME/skyraid (~/.config/skyraid when it is not set)";
        case UserFolder::State: return "$XDG_STATE_HOME/skyraid (~/.local/state/skyraid when it is not set)";
        case UserFolder::Data: break;
    }
    return "$XDG_DATA_HOME/skyraid (~/.local/share/skyraid when it is not set)";
#endif
}

bool MakeFolder(const fs::path& folder, std::string* error) {
    std::error_code ec;
    if (folder.empty()) {
        if (error) *error = "no home folder is known";
        return false;
    }
    fs::create_directories(folder, ec);
    if (!ec && fs::is_directory(folder, ec)) return true;
    if (error) *error = folder.string() + ": " + (ec ? ec.message() : "not a folder");
    return false;
}

bool WriteFileAtomically(const fs::path& path, std::string_view text, std::string* error) {
    const fs::path temporary = path.parent_path() / TemporaryName(path);
    auto fail = [&](const std::string& why) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        if (error) *error = path.string() + ": " + why;
        return false;
    };
#ifdef _WIN32
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return fail("cannot make a temporary file: " + SystemError());
    bool written = true;
    for (std::size_t done = 0; written && done < text.size();) {
        DWORD wrote = 0;
        const DWORD chunk = DWORD(std::min<std::size_t>(text.size() - done, 1u << 30));
        written = WriteFile(file, text.data() + done, chunk, &wrote, nullptr) && wrote > 0;
        done += wrote;
    }
    written = written && FlushFileBuffers(file);
    const std::string why = written ? std::string() : SystemError();
    CloseHandle(file);
    if (!written) return fail("cannot write: " + why);
    if (!MoveFileExW(temporary.c_str(), path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return fail("cannot replace: " + SystemError());
    }
#else
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot make a temporary file: " + SystemError());
    bool written = true;
    for (std::size_t done = 0; written && done < text.size();) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        written = wrote > 0;
        if (written) done += std::size_t(wrote);
    }
    written = written && ::fsync(fd) == 0;
    const std::string why = written ? std::string() : SystemError();
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) return fail("cannot write: " + (why.empty() ? SystemError() : why));
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return fail("cannot replace: " + SystemError());
    }
    // The rename itself reaches the disk with the folder.
    if (const int dir = ::open(path.parent_path().empty() ? "." : path.parent_path().c_str(),
                               O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
#endif
    return true;
}

bool CreateNewFile(const fs::path& path, std::string* error) {
#ifdef _WIN32
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool made = file != INVALID_HANDLE_VALUE;
    if (made) CloseHandle(file);
#else
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    const bool made = fd >= 0;
    if (made) ::close(fd);
#endif
    if (!made && error) *error = path.string() + ": " + SystemError();
    return made;
}

std::optional<std::string> ReadWholeFile(const fs::path& path, std::string* error) {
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
        aside += n == 1 ? std::string(".bad") : ".bad." + std::to_string(n);
        if (fs::exists(aside, ec)) continue;
        fs::rename(path, aside, ec);
        if (ec) break;
        std::fprintf(stderr, "skyraid: %s: %.*s; kept aside as %s\n", path.string().c_str(),
                     int(why.size()), why.data(), aside.filename().string().c_str());
        return aside;
    }
    std::fprintf(stderr, "skyraid: %s: %.*s; it could not be moved aside (%s)\n",
                 path.string().c_str(), int(why.size()), why.data(),
                 ec ? ec.message().c_str() : "too many set aside already");
    return {};
}

FileLock::FileLock(const fs::path& path) {
    fs::path lockPath = path;
    lockPath += ".lock";
#ifdef _WIN32
    HANDLE file = CreateFileW(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    OVERLAPPED whole{};
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) {
        m_handle = file;
        m_locked = true;
    } else {
        CloseHandle(file);
    }
#else
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) {
        m_fd = fd;
        m_locked = true;
    } else {
        ::close(fd);
    }
#endif
}

FileLock::~FileLock() {
#ifdef _WIN32
    if (m_handle) {
        OVERLAPPED whole{};
        UnlockFileEx(m_handle, 0, MAXDWORD, MAXDWORD, &whole);
        CloseHandle(m_handle);
    }
#else
    if (m_fd >= 0) {
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
    }
#endif
}

}  // namespace platform
