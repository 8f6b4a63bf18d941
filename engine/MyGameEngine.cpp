#include "engine/MyGameEngine.h"

#include <algorithm>

#include "platform/messages.h"
#include "platform/window.h"

MyGameEngine* MyGameEngine::s_pInstance = nullptr;

namespace {
constexpr std::size_t kPrefetchAhead = 4;
void Prefetch(const MySprite* sprite) {
    const char* bytes = reinterpret_cast<const char*>(sprite);
    for (std::size_t line = 0; line < sizeof(MySprite); line += 64) __builtin_prefetch(bytes + line);
}
}  // namespace

MyGameEngine::MyGameEngine(GameHooks& hooks) : m_hooks(hooks) {
    m_vSprites.reserve(100);
    s_pInstance = this;
}

MyGameEngine::~MyGameEngine() {
    ClearSprites();  // before the grid the sprites point into goes
    if (s_pInstance == this) s_pInstance = nullptr;
}

void MyGameEngine::HandleEvent(GameHooks& hooks, PlatformWindow* hWindow, UINT msg) {
    if (msg == WM_CREATE) {
        hooks.StartUpGame(hWindow);
        return;
    }
    MyGameEngine* engine = s_pInstance;
    if (!engine) return;
    switch (msg) {
        case WM_DESTROY:
            hooks.ShutDownGame();
            break;
        case WM_SETFOCUS:
            engine->m_bPaused = false;
            break;
        case WM_KILLFOCUS:
            engine->m_bPaused = true;
            break;
        case WM_PAINT: {
            HDC hdc = GetDC(hWindow);
            hooks.RenderFrame(hdc);
            ReleaseDC(hWindow, hdc);
            break;
        }
        default:
            break;
    }
}

void MyGameEngine::AddSprite(MySprite* pSprite) {
    if (!pSprite) return;
    std::unique_ptr<MySprite> owned(pSprite);
    // After every sprite of equal z-order, so a newer sprite is drawn over an older one.
    auto at = std::upper_bound(m_vSprites.begin(), m_vSprites.end(), pSprite->GetZOrder(),
                               [](int z, const auto& s) { return z < s->GetZOrder(); });
    const bool last = at == m_vSprites.end();
    // Ranked before the next sprite still in the grid (the killed ones have left it).
    auto next = at;
    while (next != m_vSprites.end() && (*next)->m_bRemoved) ++next;
    m_grid.Insert(pSprite, next == m_vSprites.end() ? nullptr : next->get());
    m_vSprites.insert(at, std::move(owned));
    if (!last) m_vInsertedBetween.push_back(pSprite);
}

void MyGameEngine::UpdateSprites() {
    // Walked by index, with the end read afresh at each step: sprites added during the
    // pass (missiles, explosions) are visited in the same pass. A killed sprite leaves
    // the collision grid at once and the list at the end of the pass, all of them in one
    // sweep instead of closing the gap in a list of thousands each time.
    m_vInsertedBetween.clear();
    for (std::size_t i = 0; i < m_vSprites.size(); i++) {
        // Each sprite lives on its own in memory, and a crowd does not fit in the cache:
        // the loads of a sprite a few places ahead start while this one is updated.
        if (i + kPrefetchAhead < m_vSprites.size()) Prefetch(m_vSprites[i + kPrefetchAhead].get());
        MySprite* sprite = m_vSprites[i].get();
        if (sprite->m_bRemoved) continue;  // pushed along by a sprite added in front of it
        const RECT before = sprite->GetPosition();
        const SpriteAction action = sprite->Update();
        if (action == SpriteAction::Kill) {
            m_hooks.ExplodeSprite(sprite);  // while it is still listed
            m_grid.Remove(sprite);
            sprite->m_bRemoved = true;
            m_bAnyRemoved = true;
            continue;
        }
        if (action == SpriteAction::Spawn) AddSprite(sprite->SpawnSprite());
        if (CollideWithOthers(sprite)) sprite->SetPosition(before);
    }
    if (m_bAnyRemoved) {
        std::erase_if(m_vSprites, [](const auto& s) { return s->m_bRemoved; });
        m_bAnyRemoved = false;
    }
}

bool MyGameEngine::CollideWithOthers(MySprite* mover) {
    // Only the last result counts: a mover that made an explosion with one sprite and
    // then touched another harmlessly keeps its new position.
    return m_bAllPairs ? CollideAllPairs(mover) : CollideNearby(mover);
}

bool MyGameEngine::CollideAllPairs(MySprite* mover) {
    bool hit = false;
    for (std::size_t j = 0; j < m_vSprites.size(); j++) {
        MySprite* other = m_vSprites[j].get();
        if (other != mover && !other->m_bRemoved && mover->TestCollision(other)) {
            hit = m_hooks.ResolveCollision(other, mover);
        }
    }
    return hit;
}

bool MyGameEngine::CollideNearby(MySprite* mover) {
    // The same calls in the same order as testing every sprite in list order, less those
    // for pairs whose filters rule them out: they would answer "no hit" and change
    // nothing, so only the last word they may have matters (below). What a resolution
    // changes (a sprite moved, added or filed anew) can change the later tests, so the
    // rest of the list is searched again after it.
    bool hit = false;
    std::uint32_t after = 0;  // the walk is past every sprite ranked up to here
    m_grid.FindInteracting(mover->GetCollision(), mover, after, m_vNear);
    std::size_t k = 0;
    while (k < m_vNear.size()) {
        const CollisionGrid::Found other = m_vNear[k];
        const std::uint64_t changes = m_grid.Changes();
        m_vInsertedBetween.clear();
        hit = m_hooks.ResolveCollision(other.sprite, mover);
        if (m_grid.Changes() != changes) {
            after = RankToGoOnFrom(other.sprite);
            m_grid.FindInteracting(mover->GetCollision(), mover, after, m_vNear);
            k = 0;
        } else {
            after = other.rank;
            k++;
        }
    }
    // A sprite touched after the last one resolved would have had the last word, and a
    // pair that cannot interact answers "no hit". One such sprite is enough to know it.
    if (hit && m_grid.AnyMeetsAfter(mover->GetCollision(), mover, after)) hit = false;
    return hit;
}

std::uint32_t MyGameEngine::RankToGoOnFrom(const MySprite* resolved) const {
    // Additions may have renumbered the ranks, so the one resolved is asked again.
    const std::uint32_t rank = CollisionGrid::RankOf(resolved);
    if (m_vInsertedBetween.empty()) return rank;
    // A walk by index goes on at the next index, and sprites put in before the one
    // resolved have pushed it along, so the walk goes on after the sprite now at the
    // resolved one's old index. Example: A B C D, ranks 1 to 4, the mover D resolving
    // its pair with C (index 2); the resolution puts X (a lower z-order) in before B:
    // A X B C D, ranks 1 to 5. The walk goes on at index 3, which now holds C again:
    // C's index 3, less the one sprite put in before it, is 2, which holds B, so the
    // search goes on after B's rank 3 and finds C (rank 4) a second time.
    const std::size_t oldIndex = IndexOf(resolved) - CountPutInBefore(rank);
    return RankOfLastAtOrBefore(oldIndex);
}

std::size_t MyGameEngine::IndexOf(const MySprite* sprite) const {
    // Only after an addition in between (a lower z-order; none in the game): a plain search.
    const auto at = std::find_if(m_vSprites.begin(), m_vSprites.end(),
                                 [sprite](const auto& s) { return s.get() == sprite; });
    return std::size_t(at - m_vSprites.begin());
}

std::size_t MyGameEngine::CountPutInBefore(std::uint32_t rank) const {
    return std::size_t(std::count_if(m_vInsertedBetween.begin(), m_vInsertedBetween.end(),
                                     [rank](const MySprite* s) { return CollisionGrid::RankOf(s) < rank; }));
}

std::uint32_t MyGameEngine::RankOfLastAtOrBefore(std::size_t index) const {
    // Sprites killed in this pass are still listed but have left the grid and its ranks.
    for (std::size_t at = index + 1; at-- > 0;) {
        if (!m_vSprites[at]->m_bRemoved) return CollisionGrid::RankOf(m_vSprites[at].get());
    }
    return 0;
}

void MyGameEngine::DrawSprites(HDC hdc) {
    for (const auto& sprite : m_vSprites) {
        MyBitmap* bitmap = sprite->GetBitmap();
        if (!bitmap || sprite->IsHidden()) continue;
        const RECT at = sprite->GetPosition();
        if (sprite->GetNumFrames() == 1) {
            bitmap->Draw(hdc, at.left, at.top, true, kKeyColor);
        } else {
            const int frameHeight = bitmap->GetHeight() / sprite->GetNumFrames();
            bitmap->DrawPart(hdc, at.left, at.top, 0, sprite->GetCurFrame() * frameHeight,
                             bitmap->GetWidth(), frameHeight, true, kKeyColor);
        }
    }
}

void MyGameEngine::ClearSprites() {
    // Front to back, without explosions; the reserved room stays.
    m_grid.Clear();
    for (auto& sprite : m_vSprites) {
        sprite->m_pGrid = nullptr;
        sprite.reset();
    }
    m_vSprites.clear();
    m_bAnyRemoved = false;
}
