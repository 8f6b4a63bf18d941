// A black sky with single-pixel stars that twinkle by taking new random grey levels.
#pragma once

#include "engine/MyBackground.h"

class MyStarryBackground : public MyBackground {
public:
    static constexpr int kMaxStars = 100;

    // iNumStars at most 100; iTwinkleDelay at least 1. Other values are a caller's fault:
    // they stop a debug build, and otherwise the count is held to 0 ... 100 and a delay
    // below 1 counts as 1 (every star takes a new grey on every tick).
    MyStarryBackground(int iWidth, int iHeight, int iNumStars, int iTwinkleDelay);

    void Update() override;
    void Draw(HDC hdc) override;

    int GetNumStars() const { return m_iNumStars; }
    POINT GetStar(int i) const { return m_ptStars[i]; }
    COLORREF GetStarColor(int i) const { return m_crStarColors[i]; }

private:
    int m_iNumStars;
    int m_iTwinkleDelay;
    POINT m_ptStars[kMaxStars];
    COLORREF m_crStarColors[kMaxStars];
};
