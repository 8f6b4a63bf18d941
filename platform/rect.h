// Rectangle helpers on half-open rectangles.
#pragma once

#include "platform/win_types.h"

#if !SKYRAID_WIN32_FROM_SYSTEM

SKYRAID_SYSTEM_CALL BOOL SetRect(RECT* rc, int left, int top, int right, int bottom);
SKYRAID_SYSTEM_CALL BOOL CopyRect(RECT* dst, const RECT* src);
// Moves each edge outward by dx and dy; negative amounts move them inward.
SKYRAID_SYSTEM_CALL BOOL InflateRect(RECT* rc, int dx, int dy);
SKYRAID_SYSTEM_CALL BOOL OffsetRect(RECT* rc, int dx, int dy);
// True when left <= x < right and top <= y < bottom.
SKYRAID_SYSTEM_CALL BOOL PtInRect(const RECT* rc, POINT pt);

#endif  // !SKYRAID_WIN32_FROM_SYSTEM
