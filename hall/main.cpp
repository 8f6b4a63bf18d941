// skyraid-hall: the hall of fame. Players send their recordings; every one is replayed
// with the game's own code before its games are listed.
#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <optional>
#include <thread>

#include "api.h"
#include "options.h"
#include "store.h"
#include "verify_process.h"
#include "worker.h"

namespace {

// Where the data is, without what a URL may hold of a password.
std::string Where(const std::string& db) {
    return db.rfind("sqlite:", 0) == 0 ? db.substr(7) : std::string("PostgreSQL");
}

// SIGINT and SIGTERM are taken by a thread of their own, which stops the server.
sigset_t StopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

}  // namespace

int main(int argc, char** argv) {
    if (const int status = VerifyChildMain(argc, argv); status >= 0) return status;
    HallOptions options;
    std::string error;
    bool help = false;
    if (!ParseOptions(argc, argv, options, error, help)) {
        std::fprintf(stderr, "skyraid-hall: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    if (help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const sigset_t signals = StopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // for every thread started from here on

    try {
        OpenStore(options.db)->Migrate();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "skyraid-hall: %s\n", e.what());
        return 1;
    }

    std::optional<Worker> worker;
    if (options.runWorker) worker.emplace(options);
    std::optional<StorePool> stores;
    httplib::Server server;
    if (options.serveWeb) {
        stores.emplace(options.db, options.threads);
        server.new_task_queue = [&options] { return new httplib::ThreadPool(std::size_t(options.threads)); };
        SetUpApi(server, *stores, options, [&worker] {
            if (worker) worker->Wake();
        });
        const int port = options.port == 0 ? server.bind_to_any_port(options.host) : options.port;
        if (port < 0 || (options.port != 0 && !server.bind_to_port(options.host, port))) {
            std::fprintf(stderr, "skyraid-hall: cannot listen on %s:%d\n", options.host.c_str(), options.port);
            return 1;
        }
        const bool v6 = options.host.find(':') != std::string::npos;
        std::printf("skyraid-hall: http://%s%s%s:%d/ (data: %s)\n", v6 ? "[" : "", options.host.c_str(), v6 ? "]" : "",
                    port, Where(options.db).c_str());
    } else {
        std::printf("skyraid-hall: verifying runs (data: %s)\n", Where(options.db).c_str());
    }
    std::fflush(stdout);

    std::thread stopper([&server, &signals, &options] {
        int signal = 0;
        sigwait(&signals, &signal);
        if (options.serveWeb) server.stop();
    });
    if (options.serveWeb) {
        server.listen_after_bind();
        stopper.join();
    } else {
        stopper.join();
    }
    return 0;
}
