// A spatial hash of the sprites' collision rectangles, kept up to date as sprites are
// added, move and go, so the update pass tests each sprite only against its neighbours.
//
// Each sprite sits in the one cell that holds the top-left corner of its collision
// rectangle, with a copy of that rectangle, so a search reads neighbouring cells as plain
// arrays. A search reaches back by the widest and highest rectangle ever seen.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/win_types.h"

class MySprite;

class CollisionGrid {
public:
    // A sprite found by a search, with its place in the sprite list.
    struct Found {
        std::uint64_t order;
        MySprite* sprite;
    };

    CollisionGrid();

    void Insert(MySprite* sprite, std::uint64_t order);
    void Remove(MySprite* sprite);
    // After a sprite's collision rectangle was recomputed.
    void Moved(MySprite* sprite);
    // Forgets every sprite (they are about to be destroyed).
    void Clear();

    // Appends to `out` every sprite other than `self`, later than `after` in list order,
    // whose collision rectangle meets `rc` by the corner rule.
    void FindCollisions(const RECT& rc, const MySprite* self, std::uint64_t after,
                        std::vector<Found>& out) const;

    // Counts every change of geometry: a sprite added or moved.
    std::uint64_t Changes() const { return m_iChanges; }

private:
    static constexpr int kCellShift = 4;  // 16 x 16 pixels
    // Cells near the field are kept in an array; those far away (sprites that drift off
    // for good) in a hash map.
    static constexpr int kNearCells = 192;
    static constexpr int kNearOrigin = -64;

    struct Entry {
        RECT rc;
        std::uint64_t order;
        MySprite* sprite;
    };
    using Cell = std::vector<Entry>;

    static std::uint64_t KeyOf(int cx, int cy) {
        return (std::uint64_t(std::uint32_t(cx)) << 32) | std::uint32_t(cy);
    }
    static std::uint64_t KeyOf(const RECT& rc);
    static bool IsNear(std::uint64_t key);
    Cell* Find(std::uint64_t key);
    const Cell* Find(std::uint64_t key) const;
    Cell& Get(std::uint64_t key);
    void Append(MySprite* sprite, const Entry& entry);
    void Take(MySprite* sprite);
    void Widen(const RECT& rc);

    std::vector<Cell> m_near;
    std::unordered_map<std::uint64_t, Cell> m_far;
    int m_iMaxWidth = 0;
    int m_iMaxHeight = 0;
    std::uint64_t m_iChanges = 0;
};
