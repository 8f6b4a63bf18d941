#include "verify_process.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sstream>
#include <stdexcept>

namespace {

// accepted, the number of games, a line for each, then the reason to the end.
std::string Serialize(const Verdict& verdict) {
    std::ostringstream out;
    out << (verdict.accepted ? 1 : 0) << '\n' << verdict.games.size() << '\n';
    for (const ProvenGame& g : verdict.games) out << g.game << ' ' << g.score << ' ' << g.ticks << '\n';
    out << verdict.reason;
    return out.str();
}

bool Deserialize(const std::string& text, Verdict& verdict) {
    std::istringstream in(text);
    int accepted = 0;
    std::size_t count = 0;
    if (!(in >> accepted >> count) || count > 100000) return false;
    verdict.accepted = accepted == 1;
    verdict.games.resize(count);
    for (ProvenGame& g : verdict.games) {
        if (!(in >> g.game >> g.score >> g.ticks)) return false;
    }
    in.get();
    std::getline(in, verdict.reason, '\0');
    return true;
}

void WriteAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += std::size_t(n);
    }
}

[[noreturn]] void Child(int fd, std::string_view text, const VerifyLimits& limits) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // the server gone, nobody waits for the answer
    // The budget is checked as the replay goes; this stops one that somehow does not.
    const rlim_t seconds = rlim_t(limits.cpuSeconds) + 5;
    const rlimit cpu{seconds, seconds + 1};
    setrlimit(RLIMIT_CPU, &cpu);
    WriteAll(fd, Serialize(VerifyRecording(text, limits)));
    _exit(0);
}

}  // namespace

Verdict VerifyInChild(std::string_view text, const VerifyLimits& limits) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    }
    if (pid == 0) {
        close(fds[0]);
        Child(fds[1], text, limits);
    }
    close(fds[1]);
    std::string answer;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        answer.append(buffer, std::size_t(n));
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    Verdict verdict;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && Deserialize(answer, verdict)) return verdict;
    verdict = Verdict();
    if (WIFSIGNALED(status) && (WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL)) {
        verdict.reason = "took more than its CPU budget of " + std::to_string(int(limits.cpuSeconds)) + " s";
    } else {
        verdict.reason = "the replay stopped before its end (status " + std::to_string(status) + ")";
    }
    return verdict;
}
