// How two copies of the program on a POSIX system share the user's files: a name claimed
// by making its file only when it is new, and advisory locks (flock).
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/common/os_files.h"

namespace platform::os {

bool MakeNewFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) ::close(fd);
    return fd >= 0;
}

std::intptr_t Lock(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) return fd;
    ::close(fd);
    return -1;
}

void Unlock(std::intptr_t lock) {
    if (lock < 0) return;
    ::flock(int(lock), LOCK_UN);
    ::close(int(lock));
}

}  // namespace platform::os
