// Rectangle helpers on half-open rectangles.
#pragma once

#include "platform/win_types.h"

BOOL SetRect(RECT* rc, int left, int top, int right, int bottom);
BOOL CopyRect(RECT* dst, const RECT* src);
// Moves each edge outward by dx and dy; negative amounts move them inward.
BOOL InflateRect(RECT* rc, int dx, int dy);
BOOL OffsetRect(RECT* rc, int dx, int dy);
// True when left <= x < right and top <= y < bottom.
BOOL PtInRect(const RECT* rc, POINT pt);
