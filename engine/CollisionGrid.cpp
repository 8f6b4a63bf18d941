#include "engine/CollisionGrid.h"

#include <algorithm>
#include <utility>

#include "engine/MySprite.h"

namespace {

int Lo(LONG a, LONG b) { return std::min(a, b); }
int Hi(LONG a, LONG b) { return std::max(a, b); }

}  // namespace

CollisionGrid::CollisionGrid() : m_near(std::size_t(kNearCells) * kNearCells) {}

std::uint64_t CollisionGrid::KeyOf(const RECT& rc) {
    // Shifting a signed value floors it, so negative coordinates fall in the right cells.
    return KeyOf(Lo(rc.left, rc.right) >> kCellShift, Lo(rc.top, rc.bottom) >> kCellShift);
}

bool CollisionGrid::IsNear(std::uint64_t key) {
    const int cx = int(std::uint32_t(key >> 32)) - kNearOrigin;
    const int cy = int(std::uint32_t(key)) - kNearOrigin;
    return cx >= 0 && cx < kNearCells && cy >= 0 && cy < kNearCells;
}

const CollisionGrid::Cell* CollisionGrid::Find(std::uint64_t key) const {
    if (IsNear(key)) {
        const int cx = int(std::uint32_t(key >> 32)) - kNearOrigin;
        const int cy = int(std::uint32_t(key)) - kNearOrigin;
        return &m_near[std::size_t(cy) * kNearCells + std::size_t(cx)];
    }
    auto it = m_far.find(key);
    return it == m_far.end() ? nullptr : &it->second;
}

CollisionGrid::Cell* CollisionGrid::Find(std::uint64_t key) {
    return const_cast<Cell*>(std::as_const(*this).Find(key));
}

CollisionGrid::Cell& CollisionGrid::Get(std::uint64_t key) {
    Cell* cell = Find(key);
    return cell ? *cell : m_far[key];
}

void CollisionGrid::Widen(const RECT& rc) {
    m_iMaxWidth = std::max(m_iMaxWidth, Hi(rc.left, rc.right) - Lo(rc.left, rc.right));
    m_iMaxHeight = std::max(m_iMaxHeight, Hi(rc.top, rc.bottom) - Lo(rc.top, rc.bottom));
}

void CollisionGrid::Append(MySprite* sprite, const Entry& entry) {
    sprite->m_iGridKey = KeyOf(entry.rc);
    Cell& cell = Get(sprite->m_iGridKey);
    sprite->m_iGridSlot = cell.size();
    cell.push_back(entry);
    Widen(entry.rc);
}

void CollisionGrid::Take(MySprite* sprite) {
    Cell* cell = Find(sprite->m_iGridKey);
    if (!cell) return;
    const std::size_t slot = sprite->m_iGridSlot;
    if (slot + 1 != cell->size()) {
        (*cell)[slot] = cell->back();
        (*cell)[slot].sprite->m_iGridSlot = slot;
    }
    cell->pop_back();
    // Sprites that drift away for good would otherwise leave a trail of empty cells.
    if (cell->empty() && !IsNear(sprite->m_iGridKey)) m_far.erase(sprite->m_iGridKey);
}

void CollisionGrid::Insert(MySprite* sprite, std::uint64_t order) {
    sprite->m_pGrid = this;
    Append(sprite, {sprite->GetCollision(), order, sprite});
    m_iChanges++;
}

void CollisionGrid::Remove(MySprite* sprite) {
    if (sprite->m_pGrid != this) return;
    Take(sprite);
    sprite->m_pGrid = nullptr;
}

void CollisionGrid::Moved(MySprite* sprite) {
    m_iChanges++;
    const RECT rc = sprite->GetCollision();
    if (KeyOf(rc) == sprite->m_iGridKey) {
        (*Find(sprite->m_iGridKey))[sprite->m_iGridSlot].rc = rc;
        Widen(rc);
        return;
    }
    const std::uint64_t order = (*Find(sprite->m_iGridKey))[sprite->m_iGridSlot].order;
    Take(sprite);
    Append(sprite, {rc, order, sprite});
}

void CollisionGrid::Clear() {
    for (Cell& cell : m_near) cell.clear();
    m_far.clear();
}

void CollisionGrid::FindCollisions(const RECT& rc, const MySprite* self, std::uint64_t after,
                                   std::vector<Found>& out) const {
    const int left = Lo(rc.left, rc.right), right = Hi(rc.left, rc.right);
    const int top = Lo(rc.top, rc.bottom), bottom = Hi(rc.top, rc.bottom);
    // A rectangle that can meet this one has its top-left corner no further left than
    // the widest rectangle reaches, and no further up than the highest.
    const int cx0 = (left - m_iMaxWidth) >> kCellShift, cx1 = right >> kCellShift;
    const int cy0 = (top - m_iMaxHeight) >> kCellShift, cy1 = bottom >> kCellShift;
    for (int cy = cy0; cy <= cy1; cy++) {
        for (int cx = cx0; cx <= cx1; cx++) {
            const Cell* cell = Find(KeyOf(cx, cy));
            if (!cell) continue;
            for (const Entry& e : *cell) {
                if (Hi(e.rc.left, e.rc.right) < left || Lo(e.rc.left, e.rc.right) > right ||
                    Hi(e.rc.top, e.rc.bottom) < top || Lo(e.rc.top, e.rc.bottom) > bottom) {
                    continue;
                }
                if (e.order <= after || e.sprite == self) continue;
                if (MySprite::CollisionRectsMeet(rc, e.rc)) out.push_back({e.order, e.sprite});
            }
        }
    }
}
