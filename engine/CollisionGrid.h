// Spatial hashes of the sprites' collision rectangles, kept up to date as sprites are
// added, move and go, so the update pass tests each sprite only against the neighbours it
// can interact with.
//
// Sprites are filed by their collision filter: each filter has a layer of its own, and a
// layer knows which layers hold sprites its own can interact with, so a search never
// looks at a pair that the filters rule out (two aliens passing through each other).
// Within a layer each sprite sits in the one cell that holds the top-left corner of its
// collision rectangle, with a copy of that rectangle, so a search reads neighbouring
// cells as plain arrays, four rectangles at a time; it reaches back by the widest and
// highest rectangle the layer has seen. Each sprite also has a rank that grows with its
// place in the list, so what a search finds comes back in list order without sorting.
#pragma once

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/CollisionFilter.h"
#include "platform/win_types.h"

class MySprite;

// Four 32-bit integers handled at once (the compiler's vector extension: SSE2 on x86-64).
using FourLanes = std::int32_t __attribute__((vector_size(16)));

class CollisionGrid {
public:
    // A sprite found by a search, with its rank: its place in the sprite list.
    struct Found {
        std::uint32_t rank;
        MySprite* sprite;
    };

    CollisionGrid();

    // Adds a sprite to the list just before `next`, or after every other when null.
    void Insert(MySprite* sprite, const MySprite* next);
    void Remove(MySprite* sprite);
    // After a sprite's collision rectangle was recomputed.
    void Moved(MySprite* sprite);
    // After a sprite's collision filter changed.
    void Refiltered(MySprite* sprite);
    // Forgets every sprite (they are about to be destroyed).
    void Clear();

    // Ranks grow with the list's order, with gaps where sprites went; an addition may
    // renumber them all, so a rank is only good until the next Insert.
    static std::uint32_t RankOf(const MySprite* sprite);

    // Fills `out` with every sprite that `self` (a sprite of this grid) can interact
    // with, ranked after `after`, whose collision rectangle meets `rc` by the corner
    // rule, in list order.
    void FindInteracting(const RECT& rc, const MySprite* self, std::uint32_t after,
                         std::vector<Found>& out);
    // Whether any sprite but `self`, ranked after `after`, meets `rc` by the corner rule,
    // whatever its filter. Stops at the first one found.
    bool AnyMeetsAfter(const RECT& rc, const MySprite* self, std::uint32_t after) const;

    // Counts every change of geometry: a sprite added, moved or filed anew.
    std::uint64_t Changes() const { return m_iChanges; }

private:
    static constexpr int kCellShift = 4;  // 16 x 16 pixels
    // Cells near the field are kept in an array; those far away (sprites that drift off
    // for good) in a hash map.
    static constexpr int kNearCells = 96;
    static constexpr int kNearOrigin = -24;

    // Sprites are kept four to a block, field by field, so that a search compares four
    // at once. A lane without a sprite has rank 0, which no search takes.
    static constexpr int kLanes = 4;
    struct Block {
        FourLanes left{}, top{}, right{}, bottom{};
        FourLanes rank{};  // ranks stay far below 2^31
        MySprite* sprite[kLanes]{};

        void PutRect(int lane, const RECT& rc) {
            left[lane] = rc.left;
            top[lane] = rc.top;
            right[lane] = rc.right;
            bottom[lane] = rc.bottom;
        }
    };
    struct Cell {
        std::vector<Block> blocks;
        std::uint32_t count = 0;
        std::uint32_t occupiedAt = 0;  // its place in the layer's list of occupied cells
    };
    struct Occupied {
        std::uint64_t key;
        Cell* cell;
    };
    // The sprites of one collision filter.
    struct Layer {
        explicit Layer(CollisionFilter filter);
        CollisionFilter filter;
        std::vector<Cell> near;
        std::unordered_map<std::uint64_t, Cell> far;
        // The cells that hold a sprite: a search of a layer with few sprites reads these
        // instead of every cell in reach.
        std::vector<Occupied> occupied;
        std::vector<std::uint32_t> partners;  // layers whose sprites these can interact with
        int maxWidth = 0;
        int maxHeight = 0;
        std::size_t count = 0;

        Cell* Find(std::uint64_t key);
        const Cell* Find(std::uint64_t key) const;
        Cell& Get(std::uint64_t key);
        void Widen(const RECT& rc);
    };
    // What a search compares each block with.
    struct Query {
        Query(const RECT& rc, std::int32_t after, std::int32_t self);
        FourLanes left, top, right, bottom, after, self;
        RECT box;  // rc with its corners in order
    };

    static std::uint64_t KeyOf(int cx, int cy) {
        return (std::uint64_t(std::uint32_t(cx)) << 32) | std::uint32_t(cy);
    }
    static std::uint64_t KeyOf(const RECT& rc);
    static bool IsNear(std::uint64_t key);
    // Lanes whose sprite meets the query's rectangle and is ranked after it, not `self`.
    static FourLanes Takes(const Block& b, const Query& q);
    // Calls visit(cell) for each cell of `layer` that may hold a rectangle meeting the
    // query's, until one returns true; returns whether one did.
    template <class Visit>
    static bool VisitCellsInReach(const Layer& layer, const Query& q, Visit visit);

    std::uint32_t LayerFor(CollisionFilter filter);
    Layer& LayerOf(const MySprite* sprite);
    // The block and lane of a sprite's slot.
    std::pair<Block*, int> LaneOf(const MySprite* sprite);
    void Append(MySprite* sprite, const RECT& rc, std::uint32_t rank);
    void Take(MySprite* sprite);

    // Ranks: m_vByRank[rank] is the sprite of that rank (null where one went).
    void SetRank(MySprite* sprite, std::uint32_t rank);
    std::uint32_t NewRank(const MySprite* next);
    void MakeRoomForARank();
    std::uint32_t OpenRankBefore(std::uint32_t rank);
    void CloseRankGaps();
    // The sprites found by a search are marked in a two-level bit set of ranks and read
    // back in rank order: no sorting.
    void Mark(std::uint32_t rank, bool mark);
    void TakeMarked(std::vector<Found>& out);

    std::deque<Layer> m_vLayers;  // a deque: cells stay where they are as layers are added
    std::uint64_t m_iChanges = 0;
    std::size_t m_iCount = 0;
    std::uint32_t m_iLastRank = 0;
    std::vector<MySprite*> m_vByRank;
    std::vector<std::uint64_t> m_vMarks;       // a bit per rank
    std::vector<std::uint64_t> m_vMarkWords;   // a bit per word of m_vMarks
};
