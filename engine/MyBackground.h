// What is drawn first on every frame: one colour, or a picture.
#pragma once

#include "engine/MyBitmap.h"

class MyBackground {
public:
    MyBackground(int iWidth, int iHeight, COLORREF crColor);
    virtual ~MyBackground() = default;
    MyBackground(const MyBackground&) = delete;
    MyBackground& operator=(const MyBackground&) = delete;

    virtual void Update();
    virtual void Draw(HDC hdc);

    // Draws this picture (not owned) instead of the fill; null for none.
    void SetBitmap(MyBitmap* pBitmap) { m_pBitmap = pBitmap; }
    int GetWidth() const { return m_iWidth; }
    int GetHeight() const { return m_iHeight; }

protected:
    int m_iWidth;
    int m_iHeight;
    COLORREF m_crColor;
    MyBitmap* m_pBitmap = nullptr;
};
