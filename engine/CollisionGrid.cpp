#include "engine/CollisionGrid.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <utility>

#include "engine/MySprite.h"

namespace {

int Lo(LONG a, LONG b) { return std::min(a, b); }
int Hi(LONG a, LONG b) { return std::max(a, b); }

FourLanes Broadcast(std::int32_t v) { return FourLanes{v, v, v, v}; }
// lo <= v < hi, lane by lane: all ones where it holds.
FourLanes Between(FourLanes v, FourLanes lo, FourLanes hi) { return (v >= lo) & (v < hi); }
bool AnyLane(FourLanes v) { return (v[0] | v[1] | v[2] | v[3]) != 0; }

// Ranks start with room for this many; the room doubles when the list outgrows it.
constexpr std::size_t kFirstRanks = 256;
// Words of the bit set of marks, and words of the bit set of its words.
std::size_t MarkWords(std::size_t ranks) { return ranks / 64; }
std::size_t MarkWordWords(std::size_t ranks) { return (ranks / 64 + 63) / 64; }

}  // namespace

CollisionGrid::CollisionGrid()
    : m_vByRank(kFirstRanks), m_vMarks(MarkWords(kFirstRanks)), m_vMarkWords(MarkWordWords(kFirstRanks)) {}

CollisionGrid::Layer::Layer(CollisionFilter filter)
    : filter(filter), near(std::size_t(kNearCells) * kNearCells) {}

CollisionGrid::Query::Query(const RECT& rc, std::int32_t after, std::int32_t self)
    : left(Broadcast(rc.left)),
      top(Broadcast(rc.top)),
      right(Broadcast(rc.right)),
      bottom(Broadcast(rc.bottom)),
      after(Broadcast(after)),
      self(Broadcast(self)),
      box{Lo(rc.left, rc.right), Lo(rc.top, rc.bottom), Hi(rc.left, rc.right), Hi(rc.top, rc.bottom)} {}

std::uint64_t CollisionGrid::KeyOf(const RECT& rc) {
    // Shifting a signed value floors it, so negative coordinates fall in the right cells.
    return KeyOf(Lo(rc.left, rc.right) >> kCellShift, Lo(rc.top, rc.bottom) >> kCellShift);
}

bool CollisionGrid::IsNear(std::uint64_t key) {
    const int cx = int(std::uint32_t(key >> 32)) - kNearOrigin;
    const int cy = int(std::uint32_t(key)) - kNearOrigin;
    return cx >= 0 && cx < kNearCells && cy >= 0 && cy < kNearCells;
}

const CollisionGrid::Cell* CollisionGrid::Layer::Find(std::uint64_t key) const {
    if (IsNear(key)) {
        const int cx = int(std::uint32_t(key >> 32)) - kNearOrigin;
        const int cy = int(std::uint32_t(key)) - kNearOrigin;
        return &near[std::size_t(cy) * kNearCells + std::size_t(cx)];
    }
    auto it = far.find(key);
    return it == far.end() ? nullptr : &it->second;
}

CollisionGrid::Cell* CollisionGrid::Layer::Find(std::uint64_t key) {
    return const_cast<Cell*>(std::as_const(*this).Find(key));
}

CollisionGrid::Cell& CollisionGrid::Layer::Get(std::uint64_t key) {
    Cell* cell = Find(key);
    return cell ? *cell : far[key];
}

void CollisionGrid::Layer::Widen(const RECT& rc) {
    maxWidth = std::max(maxWidth, Hi(rc.left, rc.right) - Lo(rc.left, rc.right));
    maxHeight = std::max(maxHeight, Hi(rc.top, rc.bottom) - Lo(rc.top, rc.bottom));
}

std::uint32_t CollisionGrid::LayerFor(CollisionFilter filter) {
    for (std::uint32_t i = 0; i < m_vLayers.size(); i++) {
        if (m_vLayers[i].filter == filter) return i;
    }
    const auto added = std::uint32_t(m_vLayers.size());
    m_vLayers.emplace_back(filter);
    for (std::uint32_t i = 0; i <= added; i++) {
        if (!CanInteract(filter, m_vLayers[i].filter)) continue;
        m_vLayers[added].partners.push_back(i);
        if (i != added) m_vLayers[i].partners.push_back(added);
    }
    return added;
}

CollisionGrid::Layer& CollisionGrid::LayerOf(const MySprite* sprite) { return m_vLayers[sprite->m_iGridLayer]; }

std::pair<CollisionGrid::Block*, int> CollisionGrid::LaneOf(const MySprite* sprite) {
    Cell* cell = LayerOf(sprite).Find(sprite->m_iGridKey);
    return {&cell->blocks[sprite->m_iGridSlot / kLanes], int(sprite->m_iGridSlot % kLanes)};
}

void CollisionGrid::Append(MySprite* sprite, const RECT& rc, std::uint32_t rank) {
    Layer& layer = LayerOf(sprite);
    const std::uint64_t key = KeyOf(rc);
    sprite->m_iGridKey = key;
    Cell& cell = layer.Get(key);
    if (cell.count == 0) {
        cell.occupiedAt = std::uint32_t(layer.occupied.size());
        layer.occupied.push_back({key, &cell});
    }
    const std::size_t slot = cell.count++;
    if (slot % kLanes == 0) cell.blocks.emplace_back();
    Block& block = cell.blocks[slot / kLanes];
    const int lane = int(slot % kLanes);
    block.PutRect(lane, rc);
    block.rank[lane] = std::int32_t(rank);
    block.sprite[lane] = sprite;
    sprite->m_iGridSlot = slot;
    layer.count++;
    layer.Widen(rc);
}

void CollisionGrid::Take(MySprite* sprite) {
    Layer& layer = LayerOf(sprite);
    const std::uint64_t key = sprite->m_iGridKey;
    Cell* cell = layer.Find(key);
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
    layer.count--;
    if (cell->count != 0) return;
    // An empty cell leaves the list of occupied ones, its place taken by the last of them.
    const std::uint32_t at = cell->occupiedAt;
    layer.occupied[at] = layer.occupied.back();
    layer.occupied[at].cell->occupiedAt = at;
    layer.occupied.pop_back();
    // Sprites that drift away for good would otherwise leave a trail of empty cells.
    if (!IsNear(key)) layer.far.erase(key);
}

void CollisionGrid::Insert(MySprite* sprite, const MySprite* next) {
    sprite->m_pGrid = this;
    sprite->m_iGridLayer = LayerFor(sprite->m_filter);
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
        LayerOf(sprite).Widen(rc);
        return;
    }
    Take(sprite);
    Append(sprite, rc, sprite->m_iGridRank);
}

void CollisionGrid::Refiltered(MySprite* sprite) {
    m_iChanges++;
    Take(sprite);
    sprite->m_iGridLayer = LayerFor(sprite->m_filter);
    Append(sprite, sprite->GetCollision(), sprite->m_iGridRank);
}

void CollisionGrid::Clear() {
    for (Layer& layer : m_vLayers) {
        for (const Occupied& cell : layer.occupied) *cell.cell = Cell{};
        layer.occupied.clear();
        layer.far.clear();
        layer.count = 0;
    }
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
    MakeRoomForARank();
    if (!next || next->m_pGrid != this) return ++m_iLastRank;
    return OpenRankBefore(next->m_iGridRank);
}

void CollisionGrid::MakeRoomForARank() {
    if (m_iLastRank + 2 < m_vByRank.size()) return;
    // Close the gaps that sprites left when the list fills under a quarter of the room,
    // otherwise double the room.
    if (m_iCount * 4 < m_vByRank.size()) {
        CloseRankGaps();
        return;
    }
    const std::size_t ranks = m_vByRank.size() * 2;
    m_vByRank.resize(ranks);
    m_vMarks.resize(MarkWords(ranks));
    m_vMarkWords.resize(MarkWordWords(ranks));
}

std::uint32_t CollisionGrid::OpenRankBefore(std::uint32_t rank) {
    // A sprite goes in between two others (a lower z-order than the last): every rank
    // from `rank` on moves up by one, gaps included, and `rank` is free for it. Example:
    // A 1, B 2, (3 gone), D 4; putting X before B moves D to 5, the gap to 4 and B to 3,
    // and X takes 2: A 1, X 2, B 3, (4 empty), D 5.
    for (std::uint32_t r = ++m_iLastRank; r > rank; r--) {
        m_vByRank[r] = nullptr;
        if (MySprite* later = m_vByRank[r - 1]) SetRank(later, r);
    }
    m_vByRank[rank] = nullptr;
    return rank;
}

void CollisionGrid::CloseRankGaps() {
    // Renumbers the sprites 1, 2, 3... in their order: A 1, (2 gone), B 3, (4 gone), C 5
    // become A 1, B 2, C 3, and the next rank at the end is 4.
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

FourLanes CollisionGrid::Takes(const Block& b, const Query& q) {
    // The corner rule, as in MySprite::CollisionRectsMeet, four rectangles at once and
    // without branches: about half of the neighbours meet.
    const FourLanes meet =
        ((Between(b.left, q.left, q.right) | Between(b.right, q.left, q.right)) &
         (Between(b.top, q.top, q.bottom) | Between(b.bottom, q.top, q.bottom))) |
        ((Between(q.left, b.left, b.right) | Between(q.right, b.left, b.right)) &
         (Between(q.top, b.top, b.bottom) | Between(q.bottom, b.top, b.bottom)));
    return meet & (b.rank > q.after) & (b.rank != q.self);
}

template <class Visit>
bool CollisionGrid::VisitCellsInReach(const Layer& layer, const Query& q, Visit visit) {
    // A rectangle that can meet the query's has its top-left corner no further left than
    // the layer's widest rectangle reaches, and no further up than its highest.
    const int cx0 = (q.box.left - layer.maxWidth) >> kCellShift, cx1 = q.box.right >> kCellShift;
    const int cy0 = (q.box.top - layer.maxHeight) >> kCellShift, cy1 = q.box.bottom >> kCellShift;
    const auto inReach = std::size_t(cx1 - cx0 + 1) * std::size_t(cy1 - cy0 + 1);
    if (layer.occupied.size() < inReach) {
        for (const Occupied& o : layer.occupied) {
            const int cx = int(std::uint32_t(o.key >> 32)), cy = int(std::uint32_t(o.key));
            if (cx >= cx0 && cx <= cx1 && cy >= cy0 && cy <= cy1 && visit(*o.cell)) return true;
        }
        return false;
    }
    for (int cy = cy0; cy <= cy1; cy++) {
        for (int cx = cx0; cx <= cx1; cx++) {
            const Cell* cell = layer.Find(KeyOf(cx, cy));
            if (cell && cell->count && visit(*cell)) return true;
        }
    }
    return false;
}

void CollisionGrid::FindInteracting(const RECT& rc, const MySprite* self, std::uint32_t after,
                                    std::vector<Found>& out) {
    assert(self->m_pGrid == this);
    out.clear();
    const Query q(rc, std::int32_t(after), std::int32_t(self->m_iGridRank));
    FourLanes found{};
    for (std::uint32_t partner : LayerOf(self).partners) {
        const Layer& layer = m_vLayers[partner];
        if (layer.count == 0) continue;
        VisitCellsInReach(layer, q, [&](const Cell& cell) {
            for (const Block& b : cell.blocks) {
                const FourLanes take = Takes(b, q);
                found |= take;
                for (int k = 0; k < kLanes; k++) Mark(std::uint32_t(b.rank[k]), take[k] != 0);
            }
            return false;
        });
    }
    if (AnyLane(found)) TakeMarked(out);
}

bool CollisionGrid::AnyMeetsAfter(const RECT& rc, const MySprite* self, std::uint32_t after) const {
    const Query q(rc, std::int32_t(after), self && self->m_pGrid == this ? std::int32_t(self->m_iGridRank) : 0);
    for (const Layer& layer : m_vLayers) {
        if (layer.count == 0) continue;
        const bool any = VisitCellsInReach(layer, q, [&](const Cell& cell) {
            for (const Block& b : cell.blocks) {
                if (AnyLane(Takes(b, q))) return true;
            }
            return false;
        });
        if (any) return true;
    }
    return false;
}
