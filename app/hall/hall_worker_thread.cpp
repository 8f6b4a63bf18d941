// The hall client's worker on the desktops: a thread of its own, on which every request is
// waited for and a pause is a wait on the thread, so the work never suspends.
#include "app/hall/HallClient.h"

namespace {

using namespace std::chrono_literals;

// How long the end of the program waits for the last runs to go; what is left goes at
// the next start.
constexpr auto kLastTry = 3s;

}  // namespace

void HallClient::StartWork() {
    m_thread = std::thread([this] { HallTask<void> work = Work(); });
}

HallClient::~HallClient() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_stopBy = Clock::now() + kLastTry;
    }
    Wake();
    m_thread.join();
}

void HallClient::Wake() { m_wake.notify_one(); }

bool HallClient::Exchange::await_ready() {
    answer = platform::SendHttpRequest(request, [this] { return client.GiveUp(); });
    return true;
}

void HallClient::Exchange::await_suspend(hall_co::coroutine_handle<>) {}

bool HallClient::Pause::await_ready() {
    std::unique_lock lock(client.m_mutex);
    client.m_wake.wait_until(lock, until, [this] { return client.HasWork(); });
    return true;
}

void HallClient::Pause::await_suspend(hall_co::coroutine_handle<>) {}
