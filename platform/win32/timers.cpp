// Window timers on absolute deadlines. A plain 40 ms SetTimer ticks every 46.8 ms or so,
// on the 15.6 ms beat of the system clock; here one thread waits for each deadline on a
// high-resolution waitable timer and posts the tick, so 25 ticks a second stay 25.0. A
// posted tick comes before input: common/posted_ticks.h says how input still comes first.
#include "platform/win32/backend.h"

#include <map>
#include <mutex>
#include <thread>

#include "platform/common/posted_ticks.h"
#include "platform/common/timer_queue.h"

namespace platform::win32 {
namespace {

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

std::uint64_t NowMs() {
    static const LONGLONG frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return std::uint64_t(now.QuadPart / frequency * 1000 + now.QuadPart % frequency * 1000 / frequency);
}

struct State {
    std::mutex lock;
    TimerQueue queue;
    std::map<PlatformWindow*, HWND> targets;
    PostedTicks posted;  // ticks not yet run
    HANDLE changed = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HANDLE waitable = nullptr;

    State() {
        // Windows 10 1803 and later wait to the half millisecond; older ones to the
        // resolution that timeBeginPeriod(1) gives.
        waitable = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                          TIMER_ALL_ACCESS);
        if (!waitable) waitable = CreateWaitableTimerW(nullptr, FALSE, nullptr);
        std::thread([this] { Run(); }).detach();
    }

    // The thread lives as long as the process: it only ever waits or posts.
    [[noreturn]] void Run() {
        for (;;) {
            std::optional<std::uint64_t> next;
            {
                std::lock_guard<std::mutex> hold(lock);
                const std::uint64_t now = NowMs();
                while (const std::optional<TimerQueue::Tick> tick = queue.PopDue(now)) {
                    // The last one still waits: this one is dropped.
                    if (!posted.TryPost(tick->window, tick->id)) continue;
                    if (!PostMessageW(targets[tick->window], WM_TIMER, tick->id, 0)) {
                        posted.Forget(tick->window, tick->id);
                    }
                }
                next = queue.NextDeadline();
                if (next) {
                    LARGE_INTEGER due;
                    due.QuadPart = -LONGLONG(*next - now) * 10000;  // relative, in 100 ns
                    SetWaitableTimer(waitable, &due, 0, nullptr, nullptr, FALSE);
                }
            }
            const HANDLE handles[] = {changed, waitable};
            WaitForMultipleObjects(next ? 2 : 1, handles, FALSE, INFINITE);
        }
    }
};

State& Shared() {
    static State* state = new State;  // never destroyed: its thread outlives main
    return *state;
}

}  // namespace

void SetDeadlineTimer(PlatformWindow* window, HWND target, UINT_PTR id, UINT periodMs) {
    State& s = Shared();
    {
        std::lock_guard<std::mutex> hold(s.lock);
        s.targets[window] = target;
        s.queue.Set(window, id, periodMs, NowMs());
    }
    SetEvent(s.changed);
}

bool KillDeadlineTimer(PlatformWindow* window, UINT_PTR id) {
    State& s = Shared();
    std::lock_guard<std::mutex> hold(s.lock);
    s.posted.Forget(window, id);
    return s.queue.Kill(window, id);
}

void KillDeadlineTimers(PlatformWindow* window) {
    State& s = Shared();
    std::lock_guard<std::mutex> hold(s.lock);
    s.queue.KillAll(window);
    s.targets.erase(window);
    s.posted.ForgetAll(window);
}

bool DeadlineTickArrived(PlatformWindow* window, UINT_PTR id, bool inputWaits) {
    State& s = Shared();
    std::lock_guard<std::mutex> hold(s.lock);
    return s.posted.OnArrival(window, id, inputWaits) == PostedTicks::Arrival::Run;
}

std::vector<UINT_PTR> TakeHeldDeadlineTicks(PlatformWindow* window) {
    State& s = Shared();
    std::lock_guard<std::mutex> hold(s.lock);
    return s.posted.TakeHeld(window);
}

}  // namespace platform::win32
