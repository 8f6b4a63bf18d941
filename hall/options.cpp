#include "options.h"

#include <charconv>
#include <cstdlib>
#include <functional>
#include <string_view>

const char* const kUsage =
    "usage: skyraid-hall [options]\n"
    "  --listen ADDR:PORT     where to answer (default 127.0.0.1:8480; port 0: any free one)\n"
    "  --db URL               sqlite:PATH or postgresql://... (default\n"
    "                         sqlite:$XDG_DATA_HOME/skyraid-hall/hall.db)\n"
    "  --web DIR              the browser build, served under /play/\n"
    "  --role web|worker|both answer requests, verify runs, or both (default both)\n"
    "  --worker-name NAME     this worker's name in the queue (default: the host's name)\n"
    "  --cpu-budget SECONDS   CPU time a run may take to verify (default 60)\n"
    "  --claim-lease SECONDS  how old another worker's claim on a run must be before this\n"
    "                         one takes the run over (default: ten CPU budgets, at least 600)\n"
    "  --player-writes N      writes a player may make a minute (default 10; 0: no limit)\n"
    "  --address-writes N     writes an address may make a minute (default 30; 0: no limit)\n"
    "  --threads N            threads answering requests (default 8)\n";

namespace {

bool ParseDouble(std::string_view text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

bool ParseListen(const std::string& value, HallOptions& o) {
    const std::size_t colon = value.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    int port = -1;
    auto [end, ec] = std::from_chars(value.data() + colon + 1, value.data() + value.size(), port);
    if (ec != std::errc() || end != value.data() + value.size() || port < 0 || port > 65535) return false;
    o.host = value.substr(0, colon);
    if (o.host.size() > 2 && o.host.front() == '[' && o.host.back() == ']') o.host = o.host.substr(1, o.host.size() - 2);
    o.port = port;
    return true;
}

struct Option {
    std::string_view name;
    std::function<bool(const std::string&, HallOptions&)> set;
};

const Option kOptions[] = {
    {"--listen", ParseListen},
    {"--db",
     [](const std::string& v, HallOptions& o) {
         o.db = v;
         return v.rfind("sqlite:", 0) == 0 || v.rfind("postgresql://", 0) == 0 || v.rfind("postgres://", 0) == 0;
     }},
    {"--web", [](const std::string& v, HallOptions& o) { return !(o.web = v).empty(); }},
    {"--role",
     [](const std::string& v, HallOptions& o) {
         o.serveWeb = v == "web" || v == "both";
         o.runWorker = v == "worker" || v == "both";
         return o.serveWeb || o.runWorker;
     }},
    {"--worker-name", [](const std::string& v, HallOptions& o) { return !(o.workerName = v).empty(); }},
    {"--cpu-budget", [](const std::string& v, HallOptions& o) { return ParseDouble(v, o.cpuBudget) && o.cpuBudget > 0; }},
    {"--claim-lease", [](const std::string& v, HallOptions& o) { return ParseDouble(v, o.claimLease) && o.claimLease >= 1; }},
    {"--player-writes", [](const std::string& v, HallOptions& o) { return ParseDouble(v, o.playerWritesPerMinute); }},
    {"--address-writes", [](const std::string& v, HallOptions& o) { return ParseDouble(v, o.addressWritesPerMinute); }},
    {"--threads",
     [](const std::string& v, HallOptions& o) {
         double n = 0;
         if (!ParseDouble(v, n) || n < 1 || n > 256) return false;
         o.threads = int(n);
         return true;
     }},
};

}  // namespace

bool ParseOptions(int argc, char** argv, HallOptions& options, std::string& error, bool& help) {
    help = false;
    for (int i = 1; i < argc; i++) {
        const std::string_view arg = argv[i];
        if (arg == "--help") {
            help = true;
            return true;
        }
        const Option* found = nullptr;
        for (const Option& option : kOptions) {
            if (option.name == arg) found = &option;
        }
        if (!found) {
            error = "unknown option " + std::string(arg);
            return false;
        }
        if (i + 1 >= argc) {
            error = std::string(arg) + " needs a value";
            return false;
        }
        if (!found->set(argv[++i], options)) {
            error = "bad value for " + std::string(arg) + ": " + argv[i];
            return false;
        }
    }
    if (options.db.empty()) {
        const char* data = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        std::string folder = data && *data ? data : std::string(home ? home : ".") + "/.local/share";
        options.db = "sqlite:" + folder + "/skyraid-hall/hall.db";
    }
    return true;
}
