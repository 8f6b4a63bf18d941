#include "sim_window.h"

UINT_PTR SimWindow::SetTickTimer(UINT_PTR id, UINT elapseMs) {
    m_dueMs[id] = m_nowMs + elapseMs;
    return MemoryWindow::SetTickTimer(id, elapseMs);
}

BOOL SimWindow::KillTickTimer(UINT_PTR id) {
    m_dueMs.erase(id);
    return MemoryWindow::KillTickTimer(id);
}

bool SimWindow::NextTimer(std::uint64_t limitMs, UINT_PTR& id) {
    auto next = m_dueMs.end();
    // The map is ordered by id, so on a tie the lower id is kept.
    for (auto it = m_dueMs.begin(); it != m_dueMs.end(); ++it) {
        if (next == m_dueMs.end() || it->second < next->second) next = it;
    }
    if (next == m_dueMs.end() || next->second > limitMs) return false;
    id = next->first;
    m_nowMs = next->second;
    const UINT period = GetTimers().at(id);
    next->second += period > 0 ? period : 1;
    return true;
}
