/*
 * Keeps one list of timer ticks that are posted or held. TryPost adds an entry, and OnArrival
 * either removes it or marks it held. TakeHeld hands the held ones back for running, which lets
 * their timers post again.
 */
#include "platform/common/posted_ticks.h"

#include <algorithm>

namespace platform {

bool PostedTicks::TryPost(PlatformWindow* window, UINT_PTR id) {
    const bool onItsWay = std::any_of(m_pending.begin(), m_pending.end(),
                                      [&](const Pending& p) { return p.window == window && p.id == id; });
    // A held entry counts too, so its timer stays blocked until TakeHeld or a forget call.
    if (onItsWay) return false;
    m_pending.push_back({window, id, false});
    return true;
}

PostedTicks::Arrival PostedTicks::OnArrival(PlatformWindow* window, UINT_PTR id, bool inputWaits) {
    const auto it = std::find_if(m_pending.begin(), m_pending.end(),
                                 [&](const Pending& p) { return p.window == window && p.id == id && !p.held; });
    if (it == m_pending.end()) return Arrival::Run;
    if (!inputWaits) {
        m_pending.erase(it);
        return Arrival::Run;
    }
    // Behind every tick held before it.
    Pending held = *it;
    // Changed in a copy, since erasing invalidates the iterator.
    held.held = true;
    m_pending.erase(it);
    m_pending.push_back(held);
    return Arrival::Hold;
}

std::vector<UINT_PTR> PostedTicks::TakeHeld(PlatformWindow* window) {
    std::vector<UINT_PTR> ids;
    for (const Pending& p : m_pending) {
        if (p.window == window && p.held) ids.push_back(p.id);
    }
    std::erase_if(m_pending, [&](const Pending& p) { return p.window == window && p.held; });
    return ids;
}

void PostedTicks::Forget(PlatformWindow* window, UINT_PTR id) {
    // This drops held ticks as well; a message already posted then finds no entry in OnArrival and
    // runs.
    std::erase_if(m_pending, [&](const Pending& p) { return p.window == window && p.id == id; });
}

void PostedTicks::ForgetAll(PlatformWindow* window) {
    std::erase_if(m_pending, [&](const Pending& p) { return p.window == window; });
}

}  // namespace platform
