#include "engine/CollisionGrid.h"

#include <algorithm>

#include "engine/MySprite.h"

GridCells CollisionGrid::CellsOf(const RECT& rc) {
    // Shifting a signed value floors it, so negative coordinates fall in the right cells.
    return {std::min(rc.left, rc.right) >> kCellShift, std::min(rc.top, rc.bottom) >> kCellShift,
            std::max(rc.left, rc.right) >> kCellShift, std::max(rc.top, rc.bottom) >> kCellShift};
}

void CollisionGrid::Add(MySprite* sprite, const GridCells& cells) {
    for (int cy = cells.y0; cy <= cells.y1; cy++)
        for (int cx = cells.x0; cx <= cells.x1; cx++) m_cells[Key(cx, cy)].push_back(sprite);
}

void CollisionGrid::Drop(MySprite* sprite, const GridCells& cells) {
    for (int cy = cells.y0; cy <= cells.y1; cy++) {
        for (int cx = cells.x0; cx <= cells.x1; cx++) {
            auto it = m_cells.find(Key(cx, cy));
            if (it == m_cells.end()) continue;
            std::vector<MySprite*>& list = it->second;
            auto at = std::find(list.begin(), list.end(), sprite);
            if (at != list.end()) {
                *at = list.back();
                list.pop_back();
            }
            // Sprites that drift away for good would otherwise leave a trail of empty cells.
            if (list.empty()) m_cells.erase(it);
        }
    }
}

void CollisionGrid::Insert(MySprite* sprite) {
    sprite->m_pGrid = this;
    sprite->m_gridCells = CellsOf(sprite->GetCollision());
    Add(sprite, sprite->m_gridCells);
    m_iChanges++;
}

void CollisionGrid::Remove(MySprite* sprite) {
    if (sprite->m_pGrid != this) return;
    Drop(sprite, sprite->m_gridCells);
    sprite->m_pGrid = nullptr;
}

void CollisionGrid::Moved(MySprite* sprite) {
    m_iChanges++;
    const GridCells cells = CellsOf(sprite->GetCollision());
    if (cells == sprite->m_gridCells) return;
    Drop(sprite, sprite->m_gridCells);
    sprite->m_gridCells = cells;
    Add(sprite, cells);
}

void CollisionGrid::Clear() { m_cells.clear(); }

void CollisionGrid::FindNear(const RECT& box, std::vector<MySprite*>& out) const {
    const GridCells query = CellsOf(box);
    const RECT near{std::min(box.left, box.right), std::min(box.top, box.bottom),
                    std::max(box.left, box.right), std::max(box.top, box.bottom)};
    for (int cy = query.y0; cy <= query.y1; cy++) {
        for (int cx = query.x0; cx <= query.x1; cx++) {
            auto it = m_cells.find(Key(cx, cy));
            if (it == m_cells.end()) continue;
            for (MySprite* sprite : it->second) {
                // A sprite that spans several cells of the query is reported from the
                // first cell the two share only.
                const GridCells& own = sprite->m_gridCells;
                if (cx != std::max(query.x0, own.x0) || cy != std::max(query.y0, own.y0)) continue;
                const RECT rc = sprite->GetCollision();
                if (std::max(rc.left, rc.right) < near.left || std::min(rc.left, rc.right) > near.right ||
                    std::max(rc.top, rc.bottom) < near.top || std::min(rc.top, rc.bottom) > near.bottom) {
                    continue;
                }
                out.push_back(sprite);
            }
        }
    }
}
