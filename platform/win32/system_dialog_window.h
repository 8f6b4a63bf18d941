// The system's dialog window behind a CDialogEx, as the game knows it. Only
// platform/win32/ includes this header.
//
// A dialog without controls is a surface the program draws on (the play field): the
// game draws with the shared renderer (platform/gdi.h) into a picture of the template's
// size, a DIB section, and each frame shown is that picture, one blit, enlarged by a
// whole factor (or fitted, at any factor) and centred in the client area, black around it. The factor follows the view options (platform/view.h):
// the largest that fits the monitor's work area at the start, Ctrl+Plus / Ctrl+Minus,
// F11 and Alt+Enter for a borderless window over the whole monitor, and a new factor
// when the window moves to a monitor of another DPI.
#pragma once

#include "platform/win32/backend.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/common/banner.h"
#include "platform/common/pad_keys.h"
#include "platform/common/view_keys.h"
#include "platform/common/view_layout.h"
#include "platform/dialog.h"

namespace platform {

class SystemDialogWindow : public PlatformWindow {
public:
    explicit SystemDialogWindow(CDialogEx* dialog) : m_pDialog(dialog) {}
    ~SystemDialogWindow() override;

    HDC GetDC() override;
    int ReleaseDC(HDC hdc) override;
    UINT_PTR SetTickTimer(UINT_PTR id, UINT elapseMs) override;
    BOOL KillTickTimer(UINT_PTR id) override;

    void Attach(HWND hwnd);
    // The dialog manager's own processing, as the window had it before it was taken over.
    LRESULT CallOriginal(UINT message, WPARAM wParam, LPARAM lParam) {
        return CallWindowProcW(m_original, m_hWnd, message, wParam, lParam);
    }
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    // The dialog's own message handling, bypassing the system's.
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) { return m_pDialog->WindowProc(message, wParam, lParam); }
    bool IsField() const { return m_bField; }
    // The whole factor the field shows at now; 1 for any other dialog.
    int Factor() const { return m_bField ? std::max(1, m_placement.w / std::max(1, m_picture.w)) : 1; }
    // Shows the banner over the field at once, and on every frame until taken away.
    void SetBanner(std::wstring word, std::wstring detail);
    // The window menu (the system menu) at screen point (x, y); under the top-left
    // corner of the client area for (-1, -1).
    void ShowWindowMenu(int x, int y);
    // What a view key asks for: +1 / -1 a factor larger or smaller, 0 fullscreen on or off.
    void OnViewKey(int step);
    // A pad key going down or up while this window takes input.
    void OnPadKey(PadKey key, bool down);
    // The window of a running dialog; null when it has none.
    static SystemDialogWindow* Of(CDialogEx* dialog);

    // A view key, posted to the field's window by the keyboard hook (wParam: +1, -1, or
    // 0 for fullscreen).
    static constexpr UINT kViewKeyMessage = WM_APP + 0x51;

    HWND m_hWnd = nullptr;
    CMenu m_systemMenu;  // what the program appends, copied to the real one after WM_INITDIALOG

private:
    // The pads are read on this timer of the main window.
    static constexpr UINT_PTR kPadTimer = 0x7AD0;
    static constexpr UINT kPadPeriodMs = 16;

    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT InitMenuPopup(HMENU popup, LPARAM lParam);
    void AfterInitDialog();
    void CopySystemMenu();  // m_systemMenu's items onto the real one
    void CentreOnOwner();
    void DrawBanner(HDC hdc);

    // The field and its scaling (view_window.cpp).
    void MakeField(PixelSize picture);
    void Layout();
    void Present(HDC target) const;
    void EraseAround(HDC target) const;
    PixelSize FrameExtra(UINT dpi) const;  // what the frame and menu bar add to the client area
    int LargestWindowedFactor(HMONITOR monitor, UINT dpi) const;
    int StartFactor(HMONITOR monitor, UINT dpi) const;
    void SizeForFactor(int factor, UINT dpi, const RECT* around);
    void SetFullscreen(bool fullscreen);
    ViewStanding Standing() const;  // where the field stands, for a view key
    void ShowAtFactor(int factor);
    void OnDpiChanged(UINT dpi, const RECT& suggested);

    CDialogEx* m_pDialog;
    WNDPROC m_original = nullptr;
    std::wstring m_bannerWord;  // a big word over the field, and a line below it
    std::wstring m_bannerDetail;
    // The banner is drawn over every frame while it is up: its fonts are made once, and
    // its texts measured once for each word and line set.
    HFONT m_bannerFonts[2] = {};  // the word's, the line's
    std::optional<BannerPlaces> m_bannerPlaces;

    bool m_bField = false;
    PixelSize m_picture;          // the field's own size
    HDC m_pictureDC = nullptr;    // the field's picture, for GDI: the banner and presenting
    HBITMAP m_pictureBitmap = nullptr;
    HDC m_gameSurface = nullptr;  // the same pixels as the game draws them (the shared renderer's)
    HGDIOBJ m_oldBitmap = nullptr;
    PixelRect m_placement;        // where the field shows in the client area
    int m_cap = 0;                // fullscreen: the largest factor asked for (0: as large as fits)
    bool m_bFullscreen = false;
    UINT m_dpi = 96;              // of the monitor the window is on
    RECT m_windowedRect{};        // the window before it went fullscreen
    LONG_PTR m_windowedStyle = 0;
};

}  // namespace platform
