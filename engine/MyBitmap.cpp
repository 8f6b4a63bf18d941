#include "engine/MyBitmap.h"

#include "platform/resources.h"

MyBitmap::MyBitmap(UINT resourceId) { LoadFromResource(resourceId); }

MyBitmap::~MyBitmap() { Free(); }

bool MyBitmap::LoadFromResource(UINT resourceId) {
    Free();
    m_hBitmap = static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resourceId), IMAGE_BITMAP, 0, 0, 0));
    if (!m_hBitmap) return false;
    BITMAP bm{};
    GetObjectA(m_hBitmap, sizeof bm, &bm);
    m_iWidth = bm.bmWidth;
    m_iHeight = bm.bmHeight;
    return true;
}

void MyBitmap::Free() {
    if (m_hBitmap) DeleteObject(m_hBitmap);
    m_hBitmap = nullptr;
    m_iWidth = 0;
    m_iHeight = 0;
}

void MyBitmap::Draw(HDC hdc, int x, int y, bool transparent, COLORREF keyColor) {
    DrawPart(hdc, x, y, 0, 0, m_iWidth, m_iHeight, transparent, keyColor);
}

void MyBitmap::DrawPart(HDC hdc, int x, int y, int partX, int partY, int partWidth,
                        int partHeight, bool transparent, COLORREF keyColor) {
    const bool outside = partX >= m_iWidth || partY >= m_iHeight || partX + partWidth <= 0 ||
                         partY + partHeight <= 0;
    if (!m_hBitmap || outside) return;
    HDC memory = CreateCompatibleDC(hdc);
    HGDIOBJ replaced = SelectObject(memory, m_hBitmap);
    if (transparent) {
        TransparentBlt(hdc, x, y, partWidth, partHeight, memory, partX, partY, partWidth,
                       partHeight, keyColor);
    } else {
        BitBlt(hdc, x, y, partWidth, partHeight, memory, partX, partY, SRCCOPY);
    }
    SelectObject(memory, replaced);
    DeleteDC(memory);
}
