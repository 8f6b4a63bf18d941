// A second copy of the program on a POSIX system: posix_spawn of /proc/self/exe.
#include "platform/program.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace platform {

bool StartProgramCopy(const std::vector<std::string>& arguments, std::string* error) {
    std::vector<std::string> args{"skyraid"};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid;
    const int failed = posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), environ);
    if (failed != 0) {
        if (error) *error = std::string("cannot start: ") + std::strerror(failed);
        return false;
    }
    // The copy is collected the moment it ends, so that it never lingers as a zombie.
    std::thread([pid] {
        int status;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

// A program started from a terminal writes to it already.
void UseStartingConsole() {}

}  // namespace platform
