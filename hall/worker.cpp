/*
 * Each round of the loop claims one run, has it replayed in a child process and stores the
 * verdict, going straight on while runs are waiting. Otherwise it sleeps until woken, stopped or
 * half a second has passed. The mutex guards only the two flags; the store stays with the loop's
 * thread.
 */
#include "worker.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>

#include "store.h"
#include "verify_process.h"

namespace {

std::string HostName() {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0 || !name[0]) return "worker";
    return name;
}

}  // namespace

// The thread uses the other members at once, so m_thread must stay declared last. `options` is
// kept by reference and must outlive the worker.
Worker::Worker(const HallOptions& options) : m_options(options), m_thread([this] { Loop(); }) {}

Worker::~Worker() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    // Waits for a replay under way, since m_stop is read only between replays.
    m_thread.join();
}

void Worker::Wake() {
    {
        std::lock_guard lock(m_mutex);
        m_woken = true;
    }
    m_wake.notify_one();
}

void Worker::Loop() {
    const std::string name = m_options.workerName.empty() ? HostName() : m_options.workerName;
    const VerifyLimits limits{VerifyLimits().maxTicks, m_options.cpuBudget};
    // A claim older than this belongs to a worker that went away and did not come back.
    const std::int64_t lease = m_options.claimLease > 0
                                   ? std::int64_t(m_options.claimLease)
                                   : std::max<std::int64_t>(600, std::int64_t(10 * m_options.cpuBudget));
    std::unique_ptr<Store> store;
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            if (m_stop) return;
        }
        try {
            // Also true after an exception, so a run claimed in the failed round is released on
            // reopening. Release goes by name, so workers sharing a database need different names.
            if (!store) {
                store = OpenStore(m_options.db);
                // Whatever this worker had claimed when it last stopped was never finished.
                if (const int released = store->Release(name)) {
                    std::fprintf(stderr, "skyraid-hall: %d run(s) claimed by %s before it stopped go back to the queue\n",
                                 released, name.c_str());
                }
            }
            const std::int64_t now = std::time(nullptr);
            if (const std::optional<ClaimedRun> run = store->Claim(name, now, now - lease)) {
                std::fprintf(stderr, "skyraid-hall: run %lld claimed by %s\n", static_cast<long long>(run->id),
                             name.c_str());
                const Verdict verdict = VerifyInChild(run->recording, limits);
                store->Finish(run->id, verdict, std::time(nullptr));
                std::fprintf(stderr, "skyraid-hall: run %lld %s%s%s\n", static_cast<long long>(run->id),
                             verdict.accepted ? "accepted" : "rejected", verdict.reason.empty() ? "" : ": ",
                             verdict.reason.c_str());
                continue;
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "skyraid-hall: worker: %s\n", e.what());
            store.reset();  // connect again at the next round
        }
        // A Wake during a replay leaves m_woken set, so this wait ends at once.
        std::unique_lock lock(m_mutex);
        // Another process's submissions are seen at the next round.
        m_wake.wait_for(lock, std::chrono::milliseconds(500), [this] { return m_woken || m_stop; });
        if (m_stop) return;
        m_woken = false;
    }
}
