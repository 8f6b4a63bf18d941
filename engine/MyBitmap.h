// A picture loaded from a numbered bitmap resource, drawn whole or in part, opaque or
// with one key colour left out.
#pragma once

#include "platform/gdi.h"

// Colour key of every keyed picture.
inline constexpr COLORREF kKeyColor = RGB(255, 0, 255);

class MyBitmap {
public:
    // An empty picture if the resource cannot be loaded.
    explicit MyBitmap(UINT resourceId);
    virtual ~MyBitmap();
    MyBitmap(const MyBitmap&) = delete;
    MyBitmap& operator=(const MyBitmap&) = delete;

    bool LoadFromResource(UINT resourceId);
    void Free();

    virtual void Draw(HDC hdc, int x, int y, bool transparent, COLORREF keyColor);
    // Draws the part (partX, partY, partWidth, partHeight) of the picture at (x, y).
    virtual void DrawPart(HDC hdc, int x, int y, int partX, int partY, int partWidth,
                          int partHeight, bool transparent, COLORREF keyColor);

    int GetWidth() const { return m_iWidth; }
    int GetHeight() const { return m_iHeight; }

private:
    HBITMAP m_hBitmap = nullptr;
    int m_iWidth = 0;
    int m_iHeight = 0;
};
