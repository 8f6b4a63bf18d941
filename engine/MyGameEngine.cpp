#include "engine/MyGameEngine.h"

#include <algorithm>

#include "engine/game_hooks.h"
#include "platform/messages.h"
#include "platform/window.h"

MyGameEngine* MyGameEngine::s_pInstance = nullptr;

namespace {
constexpr COLORREF kKeyColor = RGB(255, 0, 255);
}

MyGameEngine::MyGameEngine() {
    m_vSprites.reserve(100);
    s_pInstance = this;
}

MyGameEngine::~MyGameEngine() {
    ClearSprites();  // before the grid the sprites point into goes
    if (s_pInstance == this) s_pInstance = nullptr;
}

void MyGameEngine::HandleEvent(HWND hWindow, UINT msg) {
    if (msg == WM_CREATE) {
        StartUpGame(hWindow);
        return;
    }
    MyGameEngine* engine = s_pInstance;
    if (!engine) return;
    switch (msg) {
        case WM_DESTROY:
            ShutDownGame();
            break;
        case WM_SETFOCUS:
            engine->m_bPaused = false;
            break;
        case WM_KILLFOCUS:
            engine->m_bPaused = true;
            break;
        case WM_PAINT: {
            HDC hdc = GetDC(hWindow);
            RenderFrame(hdc);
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
    m_grid.Insert(pSprite, last ? nullptr : at->get());
    m_vSprites.insert(at, std::move(owned));
    if (!last) m_vInsertedBetween.push_back(pSprite);
}

void MyGameEngine::UpdateSprites() {
    // Walked by index, with the end read afresh at each step: sprites added during the
    // pass (missiles, explosions) are visited in the same pass.
    std::size_t i = 0;
    while (i < m_vSprites.size()) {
        MySprite* sprite = m_vSprites[i].get();
        const RECT before = sprite->GetPosition();
        const SpriteAction action = sprite->Update();
        if (action == SpriteAction::Kill) {
            ExplodeSprite(sprite);
            m_vSprites.erase(m_vSprites.begin() + std::ptrdiff_t(i));
            continue;  // the next sprite has moved into this place
        }
        if (action == SpriteAction::Spawn) AddSprite(sprite->SpawnSprite());
        if (CollideWithOthers(i)) sprite->SetPosition(before);
        i++;
    }
}

bool MyGameEngine::CollideWithOthers(std::size_t index) {
    // Only the last result counts: a mover that made an explosion with one sprite and
    // then touched another harmlessly keeps its new position.
    MySprite* mover = m_vSprites[index].get();
    return m_bAllPairs ? CollideAllPairs(mover) : CollideNearby(mover);
}

bool MyGameEngine::CollideAllPairs(MySprite* mover) {
    bool hit = false;
    for (std::size_t j = 0; j < m_vSprites.size(); j++) {
        MySprite* other = m_vSprites[j].get();
        if (other != mover && mover->TestCollision(other)) hit = ResolveCollision(other, mover);
    }
    return hit;
}

bool MyGameEngine::CollideNearby(MySprite* mover) {
    // The same calls in the same order as testing every sprite in list order. What a
    // resolution changes (a sprite moved or added) can change the later tests, so the
    // rest of the list is searched again after it.
    bool hit = false;
    FindCollisions(mover, 0);
    std::size_t k = 0;
    while (k < m_vNear.size()) {
        const CollisionGrid::Found other = m_vNear[k];
        const std::uint64_t changes = m_grid.Changes();
        m_vInsertedBetween.clear();
        hit = ResolveCollision(other.sprite, mover);
        if (m_grid.Changes() != changes) {
            FindCollisions(mover, RankToGoOnFrom(other.sprite));
            k = 0;
        } else {
            k++;
        }
    }
    return hit;
}

std::uint32_t MyGameEngine::RankToGoOnFrom(const MySprite* resolved) const {
    // Additions may have renumbered the ranks, so the one resolved is asked again.
    const std::uint32_t rank = CollisionGrid::RankOf(resolved);
    if (m_vInsertedBetween.empty()) return rank;
    // A walk by index goes on at the next index, and sprites put in before the one
    // resolved have pushed it along: the walk goes on from the sprite now at its old
    // index (a lower z-order added while resolving; none in the game).
    const std::size_t before = std::size_t(std::count_if(
        m_vInsertedBetween.begin(), m_vInsertedBetween.end(),
        [rank](const MySprite* s) { return CollisionGrid::RankOf(s) < rank; }));
    const auto now = std::lower_bound(m_vSprites.begin(), m_vSprites.end(), rank,
                                      [](const auto& s, std::uint32_t r) { return CollisionGrid::RankOf(s.get()) < r; });
    return CollisionGrid::RankOf((now - std::ptrdiff_t(before))->get());
}

void MyGameEngine::FindCollisions(MySprite* mover, std::uint32_t after) {
    m_grid.FindCollisions(mover->GetCollision(), mover, after, m_vNear);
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
}
