// The simulator's window: a client area in memory and timers on a virtual clock that
// only moves when the simulator asks for the next timer that falls due.
#pragma once

#include <cstdint>
#include <map>

#include "platform/memory_window.h"

class SimWindow : public platform::MemoryWindow {
public:
    SimWindow() : MemoryWindow(600, 450) {}

    // A timer falls due one period after it was set, and every period after that.
    UINT_PTR SetTickTimer(UINT_PTR id, UINT elapseMs) override;
    BOOL KillTickTimer(UINT_PTR id) override;

    // The next timer due at or before `limitMs`, the lowest id first among timers due at
    // the same moment. Moves the clock there and schedules the timer's next tick.
    bool NextTimer(std::uint64_t limitMs, UINT_PTR& id);
    std::uint64_t Now() const { return m_nowMs; }

private:
    std::uint64_t m_nowMs = 0;
    std::map<UINT_PTR, std::uint64_t> m_dueMs;
};
