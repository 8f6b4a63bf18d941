// A spatial hash of the sprites' collision rectangles, kept up to date as sprites are
// added, move and go, so the update pass tests each sprite only against its neighbours.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/win_types.h"

class MySprite;

// The block of cells a rectangle covers, edges included.
struct GridCells {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    friend bool operator==(const GridCells&, const GridCells&) = default;
};

class CollisionGrid {
public:
    // Cells of 32 x 32 pixels: a sprite covers one to four of them.
    static constexpr int kCellShift = 5;

    void Insert(MySprite* sprite);
    void Remove(MySprite* sprite);
    // After a sprite's collision rectangle was recomputed.
    void Moved(MySprite* sprite);
    // Forgets every sprite (they are about to be destroyed).
    void Clear();

    // Appends to `out`, once each, every sprite whose rectangle, edges included, meets
    // `box`, edges included: every sprite that can collide with a sprite of that rectangle.
    void FindNear(const RECT& box, std::vector<MySprite*>& out) const;

    // Counts every change of geometry: a sprite added or moved.
    std::uint64_t Changes() const { return m_iChanges; }

private:
    static GridCells CellsOf(const RECT& rc);
    static std::uint64_t Key(int cx, int cy) {
        return (std::uint64_t(std::uint32_t(cx)) << 32) | std::uint32_t(cy);
    }
    void Add(MySprite* sprite, const GridCells& cells);
    void Drop(MySprite* sprite, const GridCells& cells);

    std::unordered_map<std::uint64_t, std::vector<MySprite*>> m_cells;
    std::uint64_t m_iChanges = 0;
};
