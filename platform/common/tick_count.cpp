#include "platform/crt.h"

#include <chrono>

DWORD GetTickCount() {
    // The monotonic clock counts from system start, as the tick count does; it wraps
    // after 49.7 days like the original.
    const auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
    return DWORD(std::chrono::duration_cast<std::chrono::milliseconds>(sinceBoot).count());
}
