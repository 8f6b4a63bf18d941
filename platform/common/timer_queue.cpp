#include "platform/common/timer_queue.h"

#include <algorithm>

namespace platform {

void TimerQueue::Set(PlatformWindow* window, UINT_PTR id, UINT periodMs, std::uint64_t nowMs) {
    const std::uint64_t period = std::max(periodMs, kMinimumPeriodMs);
    for (Timer& t : m_timers) {
        if (t.window == window && t.id == id) {
            t.periodMs = period;
            t.deadlineMs = nowMs + period;
            return;
        }
    }
    m_timers.push_back({window, id, period, nowMs + period});
}

bool TimerQueue::Kill(PlatformWindow* window, UINT_PTR id) {
    auto it = std::find_if(m_timers.begin(), m_timers.end(),
                           [&](const Timer& t) { return t.window == window && t.id == id; });
    if (it == m_timers.end()) return false;
    m_timers.erase(it);
    return true;
}

void TimerQueue::KillAll(PlatformWindow* window) {
    std::erase_if(m_timers, [&](const Timer& t) { return t.window == window; });
}

std::optional<std::uint64_t> TimerQueue::NextDeadline() const {
    std::optional<std::uint64_t> next;
    for (const Timer& t : m_timers) {
        if (!next || t.deadlineMs < *next) next = t.deadlineMs;
    }
    return next;
}

std::optional<TimerQueue::Tick> TimerQueue::PopDue(std::uint64_t nowMs) {
    Timer* due = nullptr;
    for (Timer& t : m_timers) {
        if (t.deadlineMs <= nowMs && (!due || t.deadlineMs < due->deadlineMs)) due = &t;
    }
    if (!due) return std::nullopt;
    // Whole periods from the deadline just served: the first deadline after now.
    const std::uint64_t missed = (nowMs - due->deadlineMs) / due->periodMs;
    due->deadlineMs += (missed + 1) * due->periodMs;
    return Tick{due->window, due->id};
}

TimerQueue& Timers() {
    static TimerQueue timers;
    return timers;
}

}  // namespace platform
