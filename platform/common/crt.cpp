#include "platform/crt.h"

#include <chrono>

namespace crt {
namespace {
unsigned int g_state = 1;
}

int rand() {
    g_state = g_state * 214013u + 2531011u;
    return int((g_state >> 16) & 0x7FFF);
}

void srand(unsigned int seed) { g_state = seed; }

}  // namespace crt

DWORD GetTickCount() {
    // The monotonic clock counts from system start, as the tick count does; it wraps
    // after 49.7 days like the original.
    const auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
    return DWORD(std::chrono::duration_cast<std::chrono::milliseconds>(sinceBoot).count());
}
