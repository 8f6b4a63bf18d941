/*
 * Stands in for a window with a bitmap in memory. Each GetDC makes a fresh surface over that one
 * bitmap, so drawings build up across calls, and each surface must go back through ReleaseDC.
 */
#include "platform/memory_window.h"

#include "platform/gdi.h"

namespace platform {

MemoryWindow::MemoryWindow(int width, int height)
    : m_hClient(CreateCompatibleBitmap(nullptr, width, height)) {}

MemoryWindow::~MemoryWindow() { DeleteObject(m_hClient); }

HDC MemoryWindow::GetDC() {
    HDC hdc = CreateCompatibleDC(nullptr);
    SelectObject(hdc, m_hClient);
    return hdc;
}

int MemoryWindow::ReleaseDC(HDC hdc) { return DeleteDC(hdc); }

UINT_PTR MemoryWindow::SetTickTimer(UINT_PTR id, UINT elapseMs) {
    // Only the period is noted, under the caller's id.
    m_timers[id] = elapseMs;  // an existing timer starts over with the new period
    return id;
}

BOOL MemoryWindow::KillTickTimer(UINT_PTR id) { return m_timers.erase(id) > 0 ? TRUE : FALSE; }

}  // namespace platform
