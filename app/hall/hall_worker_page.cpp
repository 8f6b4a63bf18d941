// The hall client's work in the page, which has no threads: it runs on the program's one
// thread, started and resumed from the message loop between two events (never inside a
// tick or a key's handling), and suspends while a request is on its way or it pauses.
#include "app/hall/HallClient.h"

#include <algorithm>
#include <utility>

namespace {

// Milliseconds from now to `until`, none below zero.
int MillisecondsTo(std::chrono::steady_clock::time_point until) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    return int(std::clamp<long long>(left.count(), 0, 24 * 3600 * 1000));
}

}  // namespace

void HallClient::StartWork() {
    // A call that comes after the client is gone finds no one.
    m_self = std::make_shared<HallClient*>(this);
    platform::CallLater(0, [self = std::weak_ptr<HallClient*>(m_self)] {
        if (const auto client = self.lock()) (*client)->m_work.emplace((*client)->Work());
    });
}

// The page's program ends only as its tab closes or the player leaves the game: what was
// handed over goes into the queue, sent at the next start.
HallClient::~HallClient() {
    m_self.reset();
    m_work.reset();
    std::vector<Job> jobs;
    {
        std::lock_guard lock(m_mutex);
        jobs.swap(m_jobs);
    }
    QueueJobs(std::move(jobs));
}

void HallClient::Wake() {
    if (m_paused) ResumeAfter(0);
}

void HallClient::ResumeAfter(int ms) {
    platform::CallLater(ms, [self = std::weak_ptr<HallClient*>(m_self), number = m_pauseNumber] {
        const auto client = self.lock();
        if (!client || !(*client)->m_paused || (*client)->m_pauseNumber != number) return;
        std::exchange((*client)->m_paused, {}).resume();
    });
}

bool HallClient::Exchange::await_ready() { return false; }

void HallClient::Exchange::await_suspend(hall_co::coroutine_handle<> work) {
    platform::StartHttpRequest(request, [this, work, self = std::weak_ptr<HallClient*>(client.m_self)](
                                            platform::HttpAnswer answered) mutable {
        if (self.expired()) return;
        answer = std::move(answered);
        work.resume();
    });
}

bool HallClient::Pause::await_ready() {
    std::lock_guard lock(client.m_mutex);
    return client.HasWork() || Clock::now() >= until;
}

void HallClient::Pause::await_suspend(hall_co::coroutine_handle<> work) {
    client.m_paused = work;
    client.m_pauseNumber++;
    client.ResumeAfter(MillisecondsTo(until));
}
