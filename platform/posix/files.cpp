// The user's files on a POSIX system: the XDG folders, and the calls of os_files.h but
// the claims and locks that two copies of the program share (file_locks.cpp; the page's
// tabs share them their own way, platform/web/store_files.cpp).
#include "platform/common/os_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/user_files.h"

namespace platform::os {

unsigned long ProcessId() { return static_cast<unsigned long>(getpid()); }

std::string LastError() { return std::strerror(errno); }

bool WriteNewFile(const std::filesystem::path& path, std::string_view text, std::string* why, bool ownerOnly) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, ownerOnly ? 0600 : 0644);
    if (fd < 0) {
        *why = "cannot make a temporary file: " + LastError();
        return false;
    }
    bool written = true;
    for (std::size_t done = 0; written && done < text.size();) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        written = wrote > 0;
        if (written) done += std::size_t(wrote);
    }
    written = written && ::fsync(fd) == 0;
    const std::string error = written ? std::string() : LastError();
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) *why = "cannot write: " + (error.empty() ? LastError() : error);
    return written && closed;
}

bool MoveOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return false;
    // The rename itself reaches the disk with the folder.
    if (const int dir = ::open(to.parent_path().empty() ? "." : to.parent_path().c_str(),
                               O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace platform::os

namespace platform {
namespace {

// An XDG variable counts only when it holds an absolute path.
std::filesystem::path FromXdg(const char* name, const char* fallbackUnderHome) {
    if (const char* value = std::getenv(name); value && *value == '/') return std::filesystem::path(value);
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    return std::filesystem::path(home) / fallbackUnderHome;
}

}  // namespace

std::filesystem::path UserFolderPath(UserFolder kind) {
    std::filesystem::path base;
    switch (kind) {
        case UserFolder::Config: base = FromXdg("XDG_CONFIG_HOME", ".config"); break;
        case UserFolder::State: base = FromXdg("XDG_STATE_HOME", ".local/state"); break;
        case UserFolder::Data: base = FromXdg("XDG_DATA_HOME", ".local/share"); break;
    }
    return base.empty() ? base : base / "skyraid";
}

std::string UserFolderText(UserFolder kind) {
    switch (kind) {
        case UserFolder::Config: return "$XDG_CONFIG_HOME/skyraid (~/.config/skyraid when it is not set)";
        case UserFolder::State: return "$XDG_STATE_HOME/skyraid (~/.local/state/skyraid when it is not set)";
        case UserFolder::Data: break;
    }
    return "$XDG_DATA_HOME/skyraid (~/.local/share/skyraid when it is not set)";
}

}  // namespace platform
