// A window with no screen, for the headless simulator: its client area is a 32-bit
// picture in memory that needs no display to draw on.
#include "platform/win32/backend.h"

#include "platform/memory_window.h"

namespace platform {
namespace {

HBITMAP CreateClientBitmap(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);  // black
}

}  // namespace

MemoryWindow::MemoryWindow(int width, int height) : m_hClient(CreateClientBitmap(width, height)) {}

MemoryWindow::~MemoryWindow() { DeleteObject(m_hClient); }

HDC MemoryWindow::GetDC() {
    HDC hdc = CreateCompatibleDC(nullptr);
    SelectObject(hdc, m_hClient);
    return hdc;
}

int MemoryWindow::ReleaseDC(HDC hdc) { return DeleteDC(hdc); }

UINT_PTR MemoryWindow::SetTimer(UINT_PTR id, UINT elapseMs) {
    m_timers[id] = elapseMs;  // an existing timer starts over with the new period
    return id;
}

BOOL MemoryWindow::KillTimer(UINT_PTR id) { return m_timers.erase(id) > 0 ? TRUE : FALSE; }

}  // namespace platform
