#include "engine/MyStarryBackground.h"

#include <algorithm>
#include <cassert>

#include "platform/crt.h"

MyStarryBackground::MyStarryBackground(int iWidth, int iHeight, int iNumStars, int iTwinkleDelay)
    : MyBackground(iWidth, iHeight, RGB(0, 0, 0)),
      m_iNumStars(std::clamp(iNumStars, 0, kMaxStars)),
      m_iTwinkleDelay(std::max(iTwinkleDelay, 1)),
      m_ptStars{},
      m_crStarColors{} {
    assert(iNumStars >= 0 && iNumStars <= kMaxStars && "room for 100 stars");
    assert(iTwinkleDelay >= 1 && "a star twinkles with a chance of 1 in the delay");
    for (int i = 0; i < m_iNumStars; i++) {
        // Two draws per star, x first.
        const int x = crt::rand() % iWidth;
        const int y = crt::rand() % iHeight;
        m_ptStars[i] = {x, y};
        m_crStarColors[i] = RGB(128, 128, 128);
    }
}

void MyStarryBackground::Update() {
    for (int i = 0; i < m_iNumStars; i++) {
        if (crt::rand() % m_iTwinkleDelay == 0) {
            const int grey = crt::rand() % 256;
            m_crStarColors[i] = RGB(BYTE(grey), BYTE(grey), BYTE(grey));
        }
    }
}

void MyStarryBackground::Draw(HDC hdc) {
    // Always black, whatever the colour or picture of the plain background.
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 0));
    RECT all{0, 0, m_iWidth, m_iHeight};
    FillRect(hdc, &all, brush);
    DeleteObject(brush);
    for (int i = 0; i < m_iNumStars; i++) {
        SetPixel(hdc, m_ptStars[i].x, m_ptStars[i].y, m_crStarColors[i]);
    }
}
