// A second copy of the program on a POSIX system: posix_spawn of /proc/self/exe.
#include "platform/program.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace platform {

namespace {

// Starts `program` (a path, or with `searchPath` a name looked for in PATH) with `args`
// after its name, no shell between, and collects it when it ends.
bool Spawn(const char* program, bool searchPath, std::vector<std::string> args, std::string* error) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid;
    const int failed = searchPath ? posix_spawnp(&pid, program, nullptr, nullptr, argv.data(), environ)
                                  : posix_spawn(&pid, program, nullptr, nullptr, argv.data(), environ);
    if (failed != 0) {
        if (error) *error = std::string("cannot start ") + program + ": " + std::strerror(failed);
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

}  // namespace

bool StartProgramCopy(const std::vector<std::string>& arguments, std::string* error) {
    std::vector<std::string> args{"skyraid"};
    args.insert(args.end(), arguments.begin(), arguments.end());
    return Spawn("/proc/self/exe", false, std::move(args), error);
}

// The desktop's own choice of browser. SKYRAID_BROWSER stands in for xdg-open in tests,
// which have no desktop to open a page on.
bool OpenInBrowser(const std::string& url, std::string* error) {
    const char* opener = std::getenv("SKYRAID_BROWSER");
    if (!opener || !*opener) opener = "xdg-open";
    return Spawn(opener, true, {opener, url}, error);
}

// A program started from a terminal writes to it already.
void UseStartingConsole() {}

}  // namespace platform
