// Timer ticks that reach their window as posted messages, as the Windows backend's
// deadline timers do. The system hands posted messages out before any input, so a frame
// slower than the timer's period would find the next tick waiting each time it ends, and
// keys and clicks would wait behind the ticks for as long as the frames stay slow. Here
// each timer has at most one tick on its way, and a tick that arrives while input (or a
// paint) waits is held until that has been served, as a timer message of the system's
// own is only made when nothing else waits: a slow frame drops ticks, never keys.
#pragma once

#include <vector>

#include "platform/win_types.h"

namespace platform {

class PostedTicks {
public:
    enum class Arrival { Run, Hold };

    // The timer's side: whether a tick of timer `id` of `window`, due now, may be posted.
    // It may when none of that timer's is on its way; it is then on its way.
    bool TryPost(PlatformWindow* window, UINT_PTR id);
    // The window's side, as a posted tick arrives: Hold when input waits (the tick stays
    // on its way, so that no other is posted meanwhile), else Run (the next may be posted).
    // A tick of a timer killed since it was posted runs, as a timer message already posted
    // does on Windows.
    Arrival OnArrival(PlatformWindow* window, UINT_PTR id, bool inputWaits);
    // The ticks of `window` held so far, in the order they arrived, for running now that
    // the input before them has been served; the next of each timer may be posted.
    std::vector<UINT_PTR> TakeHeld(PlatformWindow* window);
    // A timer killed, or all of a window's: their ticks on their way are forgotten.
    void Forget(PlatformWindow* window, UINT_PTR id);
    void ForgetAll(PlatformWindow* window);

private:
    struct Pending {
        PlatformWindow* window;
        UINT_PTR id;
        bool held;
    };
    std::vector<Pending> m_pending;  // in the order they were posted, then held
};

}  // namespace platform
