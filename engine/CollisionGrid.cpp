#include "engine/CollisionGrid.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "engine/MySprite.h"

namespace {

int Lo(LONG a, LONG b) { return std::min(a, b); }
int Hi(LONG a, LONG b) { return std::max(a, b); }

FourLanes Broadcast(std::int32_t v) { return FourLanes{v, v, v, v}; }
// lo <= v < hi, lane by lane: all ones where it holds.
FourLanes Between(FourLanes v, FourLanes lo, FourLanes hi) { return (v >= lo) & (v < hi); }

// Ranks start with room for this many; the room doubles when the list outgrows it.
constexpr std::size_t kFirstRanks = 256;
// Words of the bit set of marks, and words of the bit set of its words.
std::size_t MarkWords(std::size_t ranks) { return ranks / 64; }
std::size_t MarkWordWords(std::size_t ranks) { return (ranks / 64 + 63) / 64; }

}  // namespace

CollisionGrid::CollisionGrid()
    : m_near(std::size_t(kNearCells) * kNearCells),
      m_vByRank(kFirstRanks),
      m_vMarks(MarkWords(kFirstRanks)),
      m_vMarkWords(MarkWordWords(kFirstRanks)) {}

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

std::pair<CollisionGrid::Block*, int> CollisionGrid::LaneOf(const MySprite* sprite) {
    Cell* cell = Find(sprite->m_iGridKey);
    return {&cell->blocks[sprite->m_iGridSlot / kLanes], int(sprite->m_iGridSlot % kLanes)};
}

void CollisionGrid::Widen(const RECT& rc) {
    m_iMaxWidth = std::max(m_iMaxWidth, Hi(rc.left, rc.right) - Lo(rc.left, rc.right));
    m_iMaxHeight = std::max(m_iMaxHeight, Hi(rc.top, rc.bottom) - Lo(rc.top, rc.bottom));
}

void CollisionGrid::Append(MySprite* sprite, const RECT& rc, std::uint32_t rank) {
    sprite->m_iGridKey = KeyOf(rc);
    Cell& cell = Get(sprite->m_iGridKey);
    const std::size_t slot = cell.count++;
    if (slot % kLanes == 0) cell.blocks.emplace_back();
    Block& block = cell.blocks[slot / kLanes];
    const int lane = int(slot % kLanes);
    block.PutRect(lane, rc);
    block.rank[lane] = std::int32_t(rank);
    block.sprite[lane] = sprite;
    sprite->m_iGridSlot = slot;
    Widen(rc);
}

void CollisionGrid::Take(MySprite* sprite) {
    Cell* cell = Find(sprite->m_iGridKey);
    if (!cell) return;
    const std::size_t slot = sprite->m_iGridSlot, last = --cell->count;
    Block& to = cell->blocks[slot / kLanes];
    Block& from = cell->blocks[last / kLanes];
    const int toLane = int(slot % kLanes), fromLane = int(last % kLanes);
    if (slot != last) {
        // The last sprite of the cell fills the gap.
        to.left[toLane] = from.left[fromLane];
        to.top[toLane] = from.top[fromLane];
        to.right[toLane] = from.right[fromLane];
        to.bottom[toLane] = from.bottom[fromLane];
        to.rank[toLane] = from.rank[fromLane];
        to.sprite[toLane] = from.sprite[fromLane];
        to.sprite[toLane]->m_iGridSlot = slot;
    }
    from.rank[fromLane] = 0;
    from.sprite[fromLane] = nullptr;
    if (fromLane == 0) cell->blocks.pop_back();
    // Sprites that drift away for good would otherwise leave a trail of empty cells.
    if (cell->count == 0 && !IsNear(sprite->m_iGridKey)) m_far.erase(sprite->m_iGridKey);
}

void CollisionGrid::Insert(MySprite* sprite, const MySprite* next) {
    sprite->m_pGrid = this;
    const std::uint32_t rank = NewRank(next);
    Append(sprite, sprite->GetCollision(), rank);
    sprite->m_iGridRank = rank;
    m_vByRank[rank] = sprite;
    m_iCount++;
    m_iChanges++;
}

void CollisionGrid::Remove(MySprite* sprite) {
    if (sprite->m_pGrid != this) return;
    Take(sprite);
    m_vByRank[sprite->m_iGridRank] = nullptr;
    m_iCount--;
    sprite->m_pGrid = nullptr;
}

void CollisionGrid::Moved(MySprite* sprite) {
    m_iChanges++;
    const RECT rc = sprite->GetCollision();
    if (KeyOf(rc) == sprite->m_iGridKey) {
        const auto [block, lane] = LaneOf(sprite);
        block->PutRect(lane, rc);
        Widen(rc);
        return;
    }
    Take(sprite);
    Append(sprite, rc, sprite->m_iGridRank);
}

void CollisionGrid::Clear() {
    for (Cell& cell : m_near) cell = Cell{};
    m_far.clear();
    std::fill(m_vByRank.begin(), m_vByRank.end(), nullptr);
    m_iCount = 0;
    m_iLastRank = 0;
}

std::uint32_t CollisionGrid::RankOf(const MySprite* sprite) { return sprite->m_iGridRank; }

void CollisionGrid::SetRank(MySprite* sprite, std::uint32_t rank) {
    const auto [block, lane] = LaneOf(sprite);
    block->rank[lane] = std::int32_t(rank);
    sprite->m_iGridRank = rank;
    m_vByRank[rank] = sprite;
}

std::uint32_t CollisionGrid::NewRank(const MySprite* next) {
    if (m_iLastRank + 2 >= m_vByRank.size()) {
        // Out of room: close the gaps that sprites left, or make more room when the list
        // fills most of it.
        if (m_iCount * 4 < m_vByRank.size()) {
            Compact();
        } else {
            const std::size_t ranks = m_vByRank.size() * 2;
            m_vByRank.resize(ranks);
            m_vMarks.resize(MarkWords(ranks));
            m_vMarkWords.resize(MarkWordWords(ranks));
        }
    }
    if (!next || next->m_pGrid != this) return ++m_iLastRank;
    // Between two sprites (a lower z-order than the last): every later one moves up.
    const std::uint32_t rank = next->m_iGridRank;
    for (std::uint32_t r = ++m_iLastRank; r > rank; r--) {
        m_vByRank[r] = nullptr;
        if (MySprite* later = m_vByRank[r - 1]) SetRank(later, r);
    }
    return rank;
}

void CollisionGrid::Compact() {
    std::uint32_t next = 0;
    for (std::uint32_t r = 1; r <= m_iLastRank; r++) {
        MySprite* sprite = m_vByRank[r];
        if (!sprite) continue;
        m_vByRank[r] = nullptr;
        SetRank(sprite, ++next);
    }
    m_iLastRank = next;
}

void CollisionGrid::Mark(std::uint32_t rank, bool mark) {
    m_vMarks[rank >> 6] |= std::uint64_t(mark) << (rank & 63);
    m_vMarkWords[rank >> 12] |= std::uint64_t(mark) << ((rank >> 6) & 63);
}

void CollisionGrid::TakeMarked(std::vector<Found>& out) {
    const std::size_t lastWord = m_iLastRank >> 12;
    for (std::size_t w = 0; w <= lastWord; w++) {
        std::uint64_t words = m_vMarkWords[w];
        if (!words) continue;
        m_vMarkWords[w] = 0;
        do {
            const std::size_t word = w * 64 + std::size_t(std::countr_zero(words));
            words &= words - 1;
            std::uint64_t bits = m_vMarks[word];
            m_vMarks[word] = 0;
            do {
                const auto rank = std::uint32_t(word * 64 + std::size_t(std::countr_zero(bits)));
                bits &= bits - 1;
                out.push_back({rank, m_vByRank[rank]});
            } while (bits);
        } while (words);
    }
}

void CollisionGrid::FindCollisions(const RECT& rc, const MySprite* self, std::uint32_t after,
                                   std::vector<Found>& out) {
    out.clear();
    // The corner rule, as in MySprite::CollisionRectsMeet, four rectangles at once.
    const FourLanes aLeft = Broadcast(rc.left), aTop = Broadcast(rc.top);
    const FourLanes aRight = Broadcast(rc.right), aBottom = Broadcast(rc.bottom);
    const FourLanes aAfter = Broadcast(std::int32_t(after));
    const FourLanes aSelf = Broadcast(self && self->m_pGrid == this ? std::int32_t(self->m_iGridRank) : 0);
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
            for (const Block& b : cell->blocks) {
                // No branches here either: about half of the neighbours meet.
                const FourLanes meet =
                    ((Between(b.left, aLeft, aRight) | Between(b.right, aLeft, aRight)) &
                     (Between(b.top, aTop, aBottom) | Between(b.bottom, aTop, aBottom))) |
                    ((Between(aLeft, b.left, b.right) | Between(aRight, b.left, b.right)) &
                     (Between(aTop, b.top, b.bottom) | Between(aBottom, b.top, b.bottom)));
                const FourLanes take = meet & (b.rank > aAfter) & (b.rank != aSelf);
                for (int k = 0; k < kLanes; k++) Mark(std::uint32_t(b.rank[k]), take[k] != 0);
            }
        }
    }
    TakeMarked(out);
}
