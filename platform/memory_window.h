// A window with no screen: its client area is a bitmap in memory and its timers are only
// noted down, for whoever drives the clock (the headless simulator, tests).
#pragma once

#include <map>

#include "platform/window.h"

namespace platform {

class MemoryWindow : public PlatformWindow {
public:
    MemoryWindow(int width, int height);
    ~MemoryWindow() override;
    MemoryWindow(const MemoryWindow&) = delete;
    MemoryWindow& operator=(const MemoryWindow&) = delete;

    HDC GetDC() override;
    int ReleaseDC(HDC hdc) override;
    UINT_PTR SetTickTimer(UINT_PTR id, UINT elapseMs) override;
    BOOL KillTickTimer(UINT_PTR id) override;

    // The client area's pixels, black until something is drawn.
    HBITMAP GetClientBitmap() const { return m_hClient; }
    // The running timers: id and period in milliseconds.
    const std::map<UINT_PTR, UINT>& GetTimers() const { return m_timers; }

private:
    HBITMAP m_hClient;
    std::map<UINT_PTR, UINT> m_timers;
};

}  // namespace platform
