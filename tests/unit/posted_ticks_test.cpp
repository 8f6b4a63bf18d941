// Timer ticks posted as messages (the Windows backend's deadline timers) and input: a
// slow frame drops ticks, never keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>

#include "platform/common/posted_ticks.h"
#include "platform/common/timer_queue.h"

#include "window_handles.h"

namespace {

using platform::PostedTicks;
using platform::TimerQueue;
using Arrival = PostedTicks::Arrival;

struct Served {
    int ticks = 0;
    std::uint64_t longestKeyWaitMs = 0;
    std::size_t mostPostedWaiting = 0;
};

// `spanMs` of a window whose frame ticks cost `frameMs` each, with a key pressed every
// 100 ms, on a thread whose queue is served as Windows serves it: posted messages first,
// then input, and a timer message of the system's own (the one-shot that runs held ticks,
// 10 ms) only when neither waits. The 40 ms frame timer posts its ticks on its deadlines
// through PostedTicks, as the timer thread does.
Served Serve(std::uint64_t frameMs, std::uint64_t spanMs) {
    PlatformWindow* const window = Window(1);
    TimerQueue timers;
    PostedTicks ticks;
    timers.Set(window, 1, 40, 0);
    std::deque<UINT_PTR> posted;
    std::deque<std::uint64_t> keys;  // when each key waiting in the queue was pressed
    std::optional<std::uint64_t> heldTimerDue;
    std::uint64_t now = 0, nextKey = 7;
    Served served;
    // What happened by `until` while the thread was busy: deadlines and keys.
    const auto arrive = [&](std::uint64_t until) {
        while (*timers.NextDeadline() <= until) {
            const auto tick = timers.PopDue(*timers.NextDeadline());
            if (ticks.TryPost(tick->window, tick->id)) posted.push_back(tick->id);
        }
        for (; nextKey <= until; nextKey += 100) keys.push_back(nextKey);
        served.mostPostedWaiting = std::max(served.mostPostedWaiting, posted.size());
    };
    const auto runTick = [&] {
        now += frameMs;
        served.ticks++;
    };
    while (now <= spanMs) {
        arrive(now);
        if (!posted.empty()) {
            const UINT_PTR id = posted.front();
            posted.pop_front();
            if (ticks.OnArrival(window, id, !keys.empty()) == Arrival::Run) {
                runTick();
            } else if (!heldTimerDue) {
                heldTimerDue = now + 10;
            }
        } else if (!keys.empty()) {
            served.longestKeyWaitMs = std::max(served.longestKeyWaitMs, now - keys.front());
            keys.pop_front();
            now += 1;
        } else if (heldTimerDue && *heldTimerDue <= now) {
            heldTimerDue.reset();
            for (std::size_t n = ticks.TakeHeld(window).size(); n > 0; n--) runTick();
        } else {
            now = std::min({*timers.NextDeadline(), nextKey, heldTimerDue.value_or(UINT64_MAX)});
        }
    }
    if (!keys.empty()) served.longestKeyWaitMs = std::max(served.longestKeyWaitMs, now - keys.front());
    return served;
}

TEST(PostedTicks, ASlowFrameDropsTicksNeverKeys) {
    constexpr std::uint64_t kSpanMs = 20000;
    for (const std::uint64_t frameMs : {5, 30, 60, 200, 1000}) {
        SCOPED_TRACE(testing::Message() << frameMs << " ms a frame");
        const Served served = Serve(frameMs, kSpanMs);
        // A key waits for the frame under way, and for the keys before it.
        EXPECT_LE(served.longestKeyWaitMs, frameMs + 10);
        EXPECT_EQ(served.mostPostedWaiting, 1u);
        if (frameMs < 40) {
            EXPECT_EQ(served.ticks, 500);  // 25 a second, held or not
        } else {
            // One after another, each at worst behind the keys of its frame and the 10 ms
            // of the timer that runs a held tick.
            EXPECT_GE(served.ticks, int(kSpanMs / (frameMs + 10 + frameMs / 100 + 1)));
        }
    }
}

TEST(PostedTicks, OneOnItsWayPerTimerAndKilledTimersForgotten) {
    PostedTicks ticks;
    EXPECT_TRUE(ticks.TryPost(Window(1), 1));
    EXPECT_FALSE(ticks.TryPost(Window(1), 1));
    EXPECT_TRUE(ticks.TryPost(Window(1), 2));
    EXPECT_TRUE(ticks.TryPost(Window(2), 1));
    EXPECT_EQ(ticks.OnArrival(Window(1), 1, false), Arrival::Run);
    EXPECT_TRUE(ticks.TryPost(Window(1), 1));

    // Held ones stay on their way, and run in the order they arrived.
    EXPECT_EQ(ticks.OnArrival(Window(1), 2, true), Arrival::Hold);
    EXPECT_EQ(ticks.OnArrival(Window(1), 1, true), Arrival::Hold);
    EXPECT_FALSE(ticks.TryPost(Window(1), 1));
    EXPECT_EQ(ticks.TakeHeld(Window(1)), (std::vector<UINT_PTR>{2, 1}));
    EXPECT_TRUE(ticks.TakeHeld(Window(1)).empty());
    EXPECT_TRUE(ticks.TryPost(Window(1), 1));

    // A killed timer's held tick does not run; one already posted does, as on Windows.
    EXPECT_EQ(ticks.OnArrival(Window(2), 1, true), Arrival::Hold);
    ticks.ForgetAll(Window(2));
    EXPECT_TRUE(ticks.TakeHeld(Window(2)).empty());
    ticks.Forget(Window(1), 1);
    EXPECT_EQ(ticks.OnArrival(Window(1), 1, true), Arrival::Run);
    EXPECT_TRUE(ticks.TryPost(Window(1), 1));
}

}  // namespace
