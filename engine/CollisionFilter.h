// What a sprite is and what it can hit, as bits: two sprites can interact when either
// one's category is among the other's mask. The default is one category that can hit
// every other, so a sprite nobody filters takes part in every collision.
#pragma once

#include <cstdint>

struct CollisionFilter {
    std::uint32_t category = 1;
    std::uint32_t mask = ~std::uint32_t(0);

    friend bool operator==(const CollisionFilter&, const CollisionFilter&) = default;
};

// The same either way round.
constexpr bool CanInteract(CollisionFilter a, CollisionFilter b) {
    return ((a.category & b.mask) | (b.category & a.mask)) != 0;
}
