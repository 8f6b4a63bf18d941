#include "engine/MyBackground.h"

MyBackground::MyBackground(int iWidth, int iHeight, COLORREF crColor)
    : m_iWidth(iWidth), m_iHeight(iHeight), m_crColor(crColor) {}

void MyBackground::Update() {}

void MyBackground::Draw(HDC hdc) {
    if (m_pBitmap) {
        m_pBitmap->Draw(hdc, 0, 0, false, RGB(255, 0, 255));
        return;
    }
    HBRUSH brush = CreateSolidBrush(m_crColor);
    RECT all{0, 0, m_iWidth, m_iHeight};
    FillRect(hdc, &all, brush);
    DeleteObject(brush);
}
