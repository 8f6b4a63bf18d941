#include "verify_process.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <cstdlib>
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

std::string ReadAll(int fd) {
    std::string data;
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return data;
        data.append(buffer, std::size_t(n));
    }
}

}  // namespace

int VerifyChildMain(int argc, char** argv) {
    if (argc != 3 || std::string_view(argv[1]) != kVerifyChildOption) return -1;
    VerifyLimits limits;
    limits.cpuSeconds = std::strtod(argv[2], nullptr);
    const std::string text = ReadAll(0);
    WriteAll(1, Serialize(VerifyRecording(text, limits)));
    return 0;
}

Verdict VerifyInChild(std::string_view text, const VerifyLimits& limits) {
    // Everything the child needs is made before the fork: between fork and exec it may
    // only make calls that take no lock another thread could have held.
    const std::string budget = std::to_string(limits.cpuSeconds);
    std::string self = "/proc/self/exe";
    char* const argv[] = {self.data(), const_cast<char*>(kVerifyChildOption), const_cast<char*>(budget.c_str()),
                          nullptr};
    const rlim_t seconds = rlim_t(limits.cpuSeconds) + 5;
    const rlimit cpu{seconds, seconds + 1};
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // the server gone, nobody waits for the answer
        // The budget is checked as the replay goes; this stops one that somehow does not.
        setrlimit(RLIMIT_CPU, &cpu);
        execv(argv[0], argv);
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    if (pid < 0) {
        close(in[1]);
        close(out[0]);
        throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    }
    signal(SIGPIPE, SIG_IGN);  // a child that dies early is told by its status, not by a signal here
    WriteAll(in[1], std::string(text));
    close(in[1]);
    const std::string answer = ReadAll(out[0]);
    close(out[0]);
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
