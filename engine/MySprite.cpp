#include "engine/MySprite.h"

#include <cassert>

#include "platform/rect.h"

MySprite::MySprite(MyBitmap* pBitmap, RECT rcBounds, BoundsAction baBoundsAction)
    : m_pBitmap(pBitmap),
      m_rcPosition{0, 0, pBitmap->GetWidth(), pBitmap->GetHeight()},
      m_rcCollision{},
      m_rcBounds(rcBounds),
      m_baBoundsAction(baBoundsAction) {
    // Not the virtual call: during construction only this class's rule can apply.
    MySprite::CalcCollisionRect();
}

MySprite::~MySprite() {
    if (m_pGrid) m_pGrid->Remove(this);
}

void MySprite::UpdateFrame() {
    if (m_iFrameDelay < 0) return;
    if (--m_iFrameTrigger > 0) return;
    m_iCurFrame++;
    m_iFrameTrigger = m_iFrameDelay;
    if (m_iCurFrame >= m_iNumFrames) {
        if (m_bOneCycle) {
            m_bDying = true;  // the frame index stays one past the last frame
        } else {
            m_iCurFrame = 0;
        }
    }
}

void MySprite::CalcCollisionRect() {
    // A twelfth of each side is given away, so sprites must really overlap to collide.
    const int dx = (m_rcPosition.left - m_rcPosition.right) / 12;
    const int dy = (m_rcPosition.top - m_rcPosition.bottom) / 12;
    CopyRect(&m_rcCollision, &m_rcPosition);
    InflateRect(&m_rcCollision, dx, dy);
}

SpriteAction MySprite::Update() {
    if (m_bDying) return SpriteAction::Kill;
    UpdateFrame();

    const int width = m_rcPosition.right - m_rcPosition.left;
    const int height = m_rcPosition.bottom - m_rcPosition.top;
    int nx = m_rcPosition.left + m_ptVelocity.x;
    int ny = m_rcPosition.top + m_ptVelocity.y;
    const RECT& b = m_rcBounds;

    switch (m_baBoundsAction) {
        case BoundsAction::Wrap:
            // Each axis on its own: the sprite reappears just outside the opposite edge.
            if (nx + width <= b.left) {
                nx = b.right;
            } else if (nx >= b.right) {
                nx = b.left - width;
            }
            if (ny + height <= b.top) {
                ny = b.bottom;
            } else if (ny >= b.bottom) {
                ny = b.top - height;
            }
            break;
        case BoundsAction::Bounce:
            // One chain over both axes: only the first edge that matches is handled, so a
            // sprite with no sideways speed held at a side edge never bounces vertically.
            if (nx <= b.left) {
                nx = b.left;
                m_ptVelocity.x = -m_ptVelocity.x;
            } else if (nx + width >= b.right) {
                nx = b.right - width;
                m_ptVelocity.x = -m_ptVelocity.x;
            } else if (ny <= b.top) {
                ny = b.top;
                m_ptVelocity.y = -m_ptVelocity.y;
            } else if (ny + height >= b.bottom) {
                ny = b.bottom - height;
                m_ptVelocity.y = -m_ptVelocity.y;
            }
            break;
        case BoundsAction::Die:
            // Touching an edge from outside counts as outside; the sprite is not moved.
            if (nx + width <= b.left || nx >= b.right || ny + height <= b.top || ny >= b.bottom) {
                return SpriteAction::Kill;
            }
            break;
        case BoundsAction::Stop:
            // Held inside horizontally, but parked just outside an edge vertically.
            if (nx <= b.left) {
                nx = b.left;
                m_ptVelocity = {0, 0};
            } else if (nx + width >= b.right) {
                nx = b.right - width;
                m_ptVelocity = {0, 0};
            }
            if (ny + height <= b.top) {
                ny = b.top - height;
                m_ptVelocity = {0, 0};
            } else if (ny >= b.bottom) {
                ny = b.bottom;
                m_ptVelocity = {0, 0};
            }
            break;
        default:
            break;
    }

    OffsetRect(&m_rcPosition, nx - m_rcPosition.left, ny - m_rcPosition.top);
    CalcCollisionRect();
    PositionChanged();
    return SpriteAction::None;
}

MySprite* MySprite::SpawnSprite() { return nullptr; }

void MySprite::SetCollisionFilter(CollisionFilter filter) {
    if (filter == m_filter) return;
    m_filter = filter;
    if (m_pGrid) m_pGrid->Refiltered(this);
}

void MySprite::SetNumFrames(int iNumFrames, bool bOneCycle) {
    assert(iNumFrames >= 1 && "a sprite has at least one frame");
    // The height is divided by the count, here and whenever a frame is drawn.
    if (iNumFrames < 1) iNumFrames = 1;
    m_bOneCycle = bOneCycle;
    m_iNumFrames = iNumFrames;
    // Divides the current height, not the picture's: a second call divides again.
    m_rcPosition.bottom = m_rcPosition.top + (m_rcPosition.bottom - m_rcPosition.top) / iNumFrames;
    CalcCollisionRect();
    PositionChanged();
}

void MySprite::SetPosition(int x, int y) {
    OffsetRect(&m_rcPosition, x - m_rcPosition.left, y - m_rcPosition.top);
    CalcCollisionRect();
    PositionChanged();
}

void MySprite::SetPosition(RECT rcPosition) {
    CopyRect(&m_rcPosition, &rcPosition);
    CalcCollisionRect();
    PositionChanged();
}
