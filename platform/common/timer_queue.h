// The window timers of every window. Each timer keeps an absolute deadline: its ticks
// fall due at start + k × period, so a tick served late never pushes the later ones
// back, and ticks missed altogether are skipped rather than delivered in a burst.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/win_types.h"

namespace platform {

class TimerQueue {
public:
    // The shortest period a timer runs at, as on Windows.
    static constexpr UINT kMinimumPeriodMs = 10;

    struct Tick {
        PlatformWindow* window;
        UINT_PTR id;
    };

    // Starts timer `id` of `window`, or restarts it: its first tick falls due one
    // period after `nowMs`.
    void Set(PlatformWindow* window, UINT_PTR id, UINT periodMs, std::uint64_t nowMs);
    bool Kill(PlatformWindow* window, UINT_PTR id);
    void KillAll(PlatformWindow* window);

    // The earliest deadline of all running timers.
    std::optional<std::uint64_t> NextDeadline() const;
    // The due timer with the earliest deadline; its deadline moves on to the first one
    // after `nowMs`. Nothing when no timer is due.
    std::optional<Tick> PopDue(std::uint64_t nowMs);

private:
    struct Timer {
        PlatformWindow* window;
        UINT_PTR id;
        std::uint64_t periodMs;
        std::uint64_t deadlineMs;
    };
    std::vector<Timer> m_timers;  // in the order they were started
};

// The timers of the running program's windows.
TimerQueue& Timers();

}  // namespace platform
