// The play field's window: the picture the game draws, shown at a whole factor (or
// fitted) in the middle of the client area with black around it; the factor at the
// start, on the view keys, in fullscreen and on a change of DPI (system_dialog_window.h).
#include "platform/win32/system_dialog_window.h"

#include <algorithm>

#include "platform/common/view_keys.h"
#include "platform/view.h"
#include "platform/win32/drawing_handles.h"

namespace platform {
namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

// Windows 10's per-monitor DPI calls, where the system has them.
template <typename Function>
Function User32(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

UINT DpiOf(HWND window) {
    static const auto get = User32<GetDpiForWindowFunction>("GetDpiForWindow");
    const UINT dpi = get ? get(window) : 0;
    return dpi ? dpi : USER_DEFAULT_SCREEN_DPI;
}

MONITORINFO InfoOf(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    return info;
}

PixelSize SizeOf(const RECT& rect) { return {rect.right - rect.left, rect.bottom - rect.top}; }

}  // namespace

SystemDialogWindow::~SystemDialogWindow() {
    if (m_gameSurface) win32::CloseSurface(m_gameSurface);
    if (m_pictureDC) {
        SelectObject(m_pictureDC, m_oldBitmap);
        DeleteDC(m_pictureDC);
    }
    if (m_pictureBitmap) DeleteObject(m_pictureBitmap);
    for (HFONT font : m_bannerFonts) {
        if (font) DeleteObject(font);
    }
}

void SystemDialogWindow::MakeField(PixelSize picture) {
    m_bField = true;
    m_picture = picture;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.w;
    info.bmiHeader.biHeight = -picture.h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_pictureBitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);  // black
    m_pictureDC = CreateCompatibleDC(nullptr);
    m_oldBitmap = SelectObject(m_pictureDC, m_pictureBitmap);
    // The game draws into the same pixels with the shared renderer; GDI only presents
    // them, with the banner over them.
    if (bits) m_gameSurface = win32::OpenSurface({static_cast<Pixel*>(bits), picture.w, picture.h, picture.w});

    const HMONITOR monitor = MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTOPRIMARY);
    m_dpi = DpiOf(m_hWnd);
    SizeForFactor(StartFactor(monitor, m_dpi), m_dpi, nullptr);
    if (GetViewOptions().fullscreen) SetFullscreen(true);
    Layout();
}

// Only the field is drawn by the game: any other window gives no surface.
HDC SystemDialogWindow::GetDC() {
    if (!m_gameSurface) return nullptr;
    GdiFlush();  // the last banner is in the pixels before the game draws over them
    return m_gameSurface;
}

int SystemDialogWindow::ReleaseDC(HDC hdc) {
    if (!hdc || hdc != m_gameSurface) return 0;
    DrawBanner(m_pictureDC);  // over every frame shown while it is up
    if (HDC target = ::GetDC(m_hWnd)) {
        Present(target);
        ::ReleaseDC(m_hWnd, target);
    }
    return 1;
}

void SystemDialogWindow::Layout() {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const PixelRect placement = PlacePicture(m_picture, SizeOf(client), GetViewOptions().fit, m_bFullscreen ? m_cap : 0);
    if (placement == m_placement) return;
    m_placement = placement;
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

void SystemDialogWindow::Present(HDC target) const {
    if (::IsIconic(m_hWnd)) return;
    const PixelRect& at = m_placement;
    if (at.w == m_picture.w && at.h == m_picture.h) {
        BitBlt(target, at.x, at.y, at.w, at.h, m_pictureDC, 0, 0, SRCCOPY);
    } else {
        // Every pixel of the picture a sharp square (or, fitted, the nearest pixel).
        SetStretchBltMode(target, COLORONCOLOR);
        StretchBlt(target, at.x, at.y, at.w, at.h, m_pictureDC, 0, 0, m_picture.w, m_picture.h, SRCCOPY);
    }
}

void SystemDialogWindow::EraseAround(HDC target) const {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const PixelRect& at = m_placement;
    const RECT bands[] = {
        {0, 0, client.right, at.y},                               // above
        {0, at.y + at.h, client.right, client.bottom},            // below
        {0, at.y, at.x, at.y + at.h},                             // left
        {at.x + at.w, at.y, client.right, at.y + at.h},           // right
    };
    const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    for (const RECT& band : bands) {
        if (band.right > band.left && band.bottom > band.top) FillRect(target, &band, black);
    }
}

PixelSize SystemDialogWindow::FrameExtra(UINT dpi) const {
    static const auto adjust = User32<AdjustForDpiFunction>("AdjustWindowRectExForDpi");
    RECT frame{0, 0, 0, 0};
    const DWORD style = DWORD(GetWindowLongPtrW(m_hWnd, GWL_STYLE));
    const DWORD exStyle = DWORD(GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE));
    const BOOL menu = GetMenu(m_hWnd) != nullptr;
    if (!adjust || !adjust(&frame, style, menu, exStyle, dpi)) AdjustWindowRectEx(&frame, style, menu, exStyle);
    return SizeOf(frame);
}

int SystemDialogWindow::LargestWindowedFactor(HMONITOR monitor, UINT dpi) const {
    const PixelSize work = SizeOf(InfoOf(monitor).rcWork);
    const PixelSize extra = FrameExtra(dpi);
    return LargestWholeFactor(m_picture, {work.w - extra.w, work.h - extra.h});
}

int SystemDialogWindow::StartFactor(HMONITOR monitor, UINT dpi) const {
    const ViewOptions& view = GetViewOptions();
    const int largest = LargestWindowedFactor(monitor, dpi);
    return view.scale > 0 && !view.fit ? std::min(view.scale, largest) : largest;
}

void SystemDialogWindow::SizeForFactor(int factor, UINT dpi, const RECT* around) {
    const PixelSize extra = FrameExtra(dpi);
    const int w = m_picture.w * factor + extra.w;
    const int h = m_picture.h * factor + extra.h;
    RECT now{};
    GetWindowRect(m_hWnd, &now);
    const RECT& centreOf = around ? *around : InfoOf(MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTOPRIMARY)).rcWork;
    const RECT work = InfoOf(MonitorFromRect(&centreOf, MONITOR_DEFAULTTONEAREST)).rcWork;
    // Round the same middle, but inside the work area where it fits.
    const int centreX = (centreOf.left + centreOf.right) / 2;
    const int centreY = (centreOf.top + centreOf.bottom) / 2;
    const int x = std::max<int>(work.left, std::min<int>(centreX - w / 2, work.right - w));
    const int y = std::max<int>(work.top, std::min<int>(centreY - h / 2, work.bottom - h));
    SetWindowPos(m_hWnd, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    Layout();
}

void SystemDialogWindow::SetFullscreen(bool fullscreen) {
    if (fullscreen == m_bFullscreen) return;
    m_bFullscreen = fullscreen;
    m_cap = 0;  // over the whole screen, as large as fits
    if (fullscreen) {
        // A window without frame or caption over the whole monitor; the menu bar stays.
        GetWindowRect(m_hWnd, &m_windowedRect);
        m_windowedStyle = GetWindowLongPtrW(m_hWnd, GWL_STYLE);
        SetWindowLongPtrW(m_hWnd, GWL_STYLE,
                          (m_windowedStyle & ~LONG_PTR(WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) |
                              WS_POPUP);
        const RECT screen = InfoOf(MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST)).rcMonitor;
        SetWindowPos(m_hWnd, HWND_TOP, screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top,
                     SWP_FRAMECHANGED);
    } else {
        SetWindowLongPtrW(m_hWnd, GWL_STYLE, m_windowedStyle);
        const RECT& r = m_windowedRect;
        SetWindowPos(m_hWnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_FRAMECHANGED | SWP_NOZORDER);
    }
    m_placement = {};
    Layout();
}

ViewStanding SystemDialogWindow::Standing() const {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const HMONITOR monitor = MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST);
    return {Factor(), m_placement.w % std::max(1, m_picture.w) != 0,
            m_bFullscreen ? LargestWholeFactor(m_picture, SizeOf(client)) : LargestWindowedFactor(monitor, DpiOf(m_hWnd))};
}

void SystemDialogWindow::ShowAtFactor(int factor) {
    if (m_bFullscreen) {
        m_cap = factor;  // the screen stays; the picture changes
        Layout();
    } else {
        RECT now{};
        GetWindowRect(m_hWnd, &now);
        SizeForFactor(factor, DpiOf(m_hWnd), &now);
    }
}

void SystemDialogWindow::OnViewKey(int step) {
    if (!m_bField) return;
    const bool wasFit = GetViewOptions().fit;
    const ViewKeyAction action = TakeViewKey(step, m_bFullscreen, [this] { return Standing(); });
    if (action.kind == ViewKeyAction::Kind::Fullscreen) SetFullscreen(action.options.fullscreen);
    if (action.kind != ViewKeyAction::Kind::Scale) return;
    ShowAtFactor(action.factor);
    if (wasFit) {  // the fit given up: laid out and painted afresh, whatever the window did
        m_placement = {};
        Layout();
    }
}

void SystemDialogWindow::OnDpiChanged(UINT dpi, const RECT& suggested) {
    const HMONITOR monitor = MonitorFromRect(&suggested, MONITOR_DEFAULTTONEAREST);
    if (m_bFullscreen) {
        const RECT screen = InfoOf(monitor).rcMonitor;
        SetWindowPos(m_hWnd, nullptr, screen.left, screen.top, screen.right - screen.left,
                     screen.bottom - screen.top, SWP_NOZORDER | SWP_NOACTIVATE);
        Layout();
        return;
    }
    if (GetViewOptions().fit) {
        SetWindowPos(m_hWnd, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                     suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    // The field keeps the size it had to the eye, as near as a whole factor can.
    const int factor = FactorAfterDpiChange(Factor(), int(m_dpi), int(dpi), LargestWindowedFactor(monitor, dpi));
    m_dpi = dpi;
    SizeForFactor(factor, dpi, &suggested);
}

}  // namespace platform
