#include "platform/crt.h"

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
