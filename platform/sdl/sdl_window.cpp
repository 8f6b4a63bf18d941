/*
 * Runs dialog templates as SDL windows that talk to their dialogs in Windows messages.
 * PumpMessages waits for input or the next timer, DispatchEvent finds the window through the
 * pointer stored on its SDL window, and OnEvent turns the event into messages, menu actions or
 * focus moves. Drawing lands in the client surface; Present adds the banner, copies the client
 * below the menu bar and lets the presenter scale the result. Create has to succeed before a
 * window is used, and nothing reaches the screen before Show. The list of windows is shared: its
 * last entry counts as the innermost dialog, which gets the focus when a disabled window is
 * activated.
 */
#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "lang/texts.h"
#include "platform/common/timer_queue.h"
#include "platform/dialog.h"
#include "platform/keyboard.h"
#include "platform/resources.h"
#include "platform/sdl/banner.h"
#include "platform/sdl/gamepad.h"
#include "platform/sdl/sdl_draw.h"
#include "platform/sdl/sdl_gdi.h"
#include "platform/sdl/x11_title.h"
#include "platform/view.h"

namespace platform {
namespace {

constexpr const char* kWindowDataKey = "skyraid.window";
constexpr SDL_Color kDialogColor{240, 240, 240, 255};  // the plain dialog background
constexpr SDL_Color kButtonColor{225, 225, 225, 255};
constexpr SDL_Color kButtonBorder{173, 173, 173, 255};
constexpr SDL_Color kDefaultButtonBorder{0, 120, 215, 255};
constexpr COLORREF kDialogTextColor = RGB(0, 0, 0);

// Set by SDL_QUIT and not cleared again, so a later PumpMessages handles at most one event and
// sends no ticks.
bool g_quitRequested = false;
std::vector<DialogWindow*> g_windows;  // in the order they were made: modal ones last


SDL_Surface* NewClientSurface(int width, int height) {
    // Sizes are raised to at least 1, so a template without an area still gets a surface. The
    // result is null when SDL cannot make one.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                    kSurfaceFormat);
    if (s) Fill(s, {0, 0, s->w, s->h}, kDialogColor);
    return s;
}

// The keys the game polls, by the virtual-key codes it asks for.
int VirtualKeyOf(SDL_Keycode key) {
    // Zero means that the key has no code here, and callers then send no key message. Letters and
    // digits use their upper-case ASCII values, as Windows does: SDLK_s lies 18 after SDLK_a, and
    // 'A' + 18 is 'S'.
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return VK_RETURN;
        case SDLK_SPACE: return VK_SPACE;
        case SDLK_LEFT: return VK_LEFT;
        case SDLK_RIGHT: return VK_RIGHT;
        case SDLK_UP: return VK_UP;
        case SDLK_DOWN: return VK_DOWN;
        case SDLK_PAUSE: return VK_PAUSE;
        default: break;
    }
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + int(key - SDLK_a);  // 'S', the magic key
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + int(key - SDLK_0);
    return 0;
}

// For menu mnemonics only: Space, Enter and the arrows give 0 here, although VirtualKeyOf knows
// them, so they cannot be taken for a menu letter.
char LetterOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return char('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return char('0' + (key - SDLK_0));
    return 0;
}

// A label, "&" marking the underlined character unless the control says otherwise.
void DrawControlText(HDC hdc, int x, int y, const char* text, bool prefix) {
    // Without prefix handling the offset is -1, which ends the function after the text and leaves
    // an "&" as it stands.
    const MnemonicText m = prefix ? StripMnemonic(text) : MnemonicText{text, -1, 0};
    DrawUtf8Text(hdc, x, y, m.text.c_str(), int(m.text.size()));
    if (m.offset < 0) return;
    // Offset and length count bytes, not characters, since they index the UTF-8 text directly. The
    // line starts where the text before the marked character ends and stops one pixel short of its
    // width, but is at least one pixel long.
    const int before = MeasureUtf8Text(m.text.c_str(), m.offset);
    const int width = MeasureUtf8Text(m.text.c_str() + m.offset, m.length);
    SDL_Rect line{x + before, y + TextLineHeight() - 1, std::max(width - 1, 1), 1};
    SDL_FillRect(SurfaceOf(hdc), &line, SDL_MapRGB(SurfaceOf(hdc)->format, 0, 0, 0));
}

}  // namespace

DialogWindow::DialogWindow(CDialogEx* dialog, const DialogTemplate& dialogTemplate, DialogWindow* owner)
    : m_pDialog(dialog), m_template(dialogTemplate), m_pOwner(owner) {}

DialogWindow::~DialogWindow() {
    // Out of the list first, so that Innermost and TellAll no longer find this window. Its timers
    // go next, because a tick carries a plain pointer to the window. The renderer has to go before
    // the SDL window it draws into. The null checks let a window whose Create stopped halfway be
    // destroyed as well.
    g_windows.erase(std::remove(g_windows.begin(), g_windows.end(), this), g_windows.end());
    Timers().KillAll(this);
    m_presenter.Destroy();
    if (m_pWindow) SDL_DestroyWindow(m_pWindow);
    if (m_pClient) SDL_FreeSurface(m_pClient);
    if (m_pUnderBanner) SDL_FreeSurface(m_pUnderBanner);
}

bool DialogWindow::Create() {
    // The menu is loaded before anything is measured, because the height of the bar is part of the
    // picture size below.
    if (m_template.menu && m_menuBar.LoadMenu(m_template.menu)) m_menuView.SetBar(&m_menuBar);
    // What the system menu holds before the dialog adds to it.
    m_systemMenu.AppendMenu(MF_STRING, SC_CLOSE, UI_TEXT(CLOSE_ITEM));

    const int width = DialogUnitsToPixelsX(m_template.cx);
    const int height = DialogUnitsToPixelsY(m_template.cy);
    // The picture is the client area with the menu bar on top: a client of 400 x 300 under a bar
    // of 20 makes 400 x 320, and client row 0 is then picture row 20.
    const PixelSize picture{width, height + m_menuView.BarHeight()};
    // Hidden until Show, so that sizing and placing the window are not seen.
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (m_template.style & WS_THICKFRAME) flags |= SDL_WINDOW_RESIZABLE;
    m_pWindow = SDL_CreateWindow(m_template.caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, picture.w,
                                 picture.h, flags);
    if (!m_pWindow) {
        std::fprintf(stderr, "skyraid: cannot create a window: %s\n", SDL_GetError());
        return false;
    }
    // From here events can find the window. If a later step fails it stays registered until the
    // destructor takes it out.
    SDL_SetWindowData(m_pWindow, kWindowDataKey, this);
    g_windows.push_back(this);
    if (!m_presenter.Create(m_pWindow, picture)) {
        std::fprintf(stderr, "skyraid: cannot draw into a window: %s\n", SDL_GetError());
        return false;
    }
    const ViewOptions& view = GetViewOptions();
    // The cap is 0 because the window's own size decides the factor. Other windows keep the
    // presenter's default of whole factors.
    if (IsMain()) m_presenter.SetScaling(view.fit, 0);
    SizeForFactor(StartFactor());
    if (flags & SDL_WINDOW_RESIZABLE) {
        // Never smaller than the whole picture at 1x: the field is not cut off.
        const double density = m_presenter.PixelsPerPoint();
        // SDL measures windows in points, the picture is in pixels: 640 pixels at a density of 2
        // are 320 points. Adding 0.5 rounds to the nearest point.
        SDL_SetWindowMinimumSize(m_pWindow, int(picture.w / density + 0.5), int(picture.h / density + 0.5));
    }
    if (m_pOwner && m_pOwner->m_pWindow) {  // centred over the owner
        int ox, oy, ow, oh, w, h;
        SDL_GetWindowPosition(m_pOwner->m_pWindow, &ox, &oy);
        SDL_GetWindowSize(m_pOwner->m_pWindow, &ow, &oh);
        SDL_GetWindowSize(m_pWindow, &w, &h);
        // Half of the difference in size goes on each side: an owner at 100 and 800 wide puts a
        // dialog 300 wide at 100 + 250 = 350. This has to follow SizeForFactor, which changes the
        // width and height read here.
        SDL_SetWindowPosition(m_pWindow, ox + (ow - w) / 2, oy + (oh - h) / 2);
        SDL_SetWindowModalFor(m_pWindow, m_pOwner->m_pWindow);
    } else {
        // Centred a second time, since the window has been resized since it was created.
        SDL_SetWindowPosition(m_pWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        if (view.fullscreen) SetFullscreen(true);
    }
    m_pClient = NewClientSurface(width, height);
    m_nFocus = FirstFocus(m_template.items);
    return m_pClient != nullptr;
}

int DialogWindow::StartFactor() const {
    // A dialog shows at the scale of the window it stands over.
    if (m_pOwner) return m_pOwner->m_presenter.Factor();
    const ViewOptions& view = GetViewOptions();
    const int largest = LargestWindowedFactor();
    // A chosen scale is honoured only as far as the screen allows: 3 where 2 is the largest gives
    // 2. With no scale chosen, or when fitting, the window starts as large as it can.
    return view.scale > 0 && !view.fit ? std::min(view.scale, largest) : largest;
}

int DialogWindow::LargestWindowedFactor() const {
    SDL_Rect usable{};
    // SDL answers with a negative index when it cannot tell the display; the first one is used
    // then.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(m_pWindow));
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return 1;
    const double density = m_presenter.PixelsPerPoint();
    // The usable area is in points and is brought to pixels before it is compared with the
    // picture: 1440 points at a density of 2 leave room for 2880 pixels.
    return LargestWholeFactor(m_presenter.PictureSize(), {int(usable.w * density), int(usable.h * density)});
}

void DialogWindow::KeepOnScreen(const std::function<void()>& resize) {
    int x, y, w, h;
    SDL_GetWindowPosition(m_pWindow, &x, &y);
    SDL_GetWindowSize(m_pWindow, &w, &h);
    // The middle is taken before `resize` runs, since afterwards the old size is lost.
    const int centreX = x + w / 2;
    const int centreY = y + h / 2;
    resize();
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(m_pWindow)), &usable) != 0) return;
    SDL_GetWindowSize(m_pWindow, &w, &h);
    // Round its middle, but inside the screen where it fits.
    x = std::max(usable.x, std::min(centreX - w / 2, usable.x + usable.w - w));
    // The outer max wins when the window does not fit. With 1000 usable rows from 0 and a window
    // 1200 high, the inner value is at most -200 and is lifted to 0, so the top edge stays in
    // reach and the excess hangs off the bottom.
    y = std::max(usable.y, std::min(centreY - h / 2, usable.y + usable.h - h));
    SDL_SetWindowPosition(m_pWindow, x, y);
}

void DialogWindow::SizeForFactor(int factor) {
    const PixelSize picture = m_presenter.PictureSize();
    const double density = m_presenter.PixelsPerPoint();
    // The inverse of what the presenter does with the window size: 320 pixels at factor 3 and a
    // density of 1.5 need 640 points.
    SDL_SetWindowSize(m_pWindow, int(picture.w * factor / density + 0.5), int(picture.h * factor / density + 0.5));
}

void DialogWindow::Show() {
    SDL_ShowWindow(m_pWindow);
    // SDL may write the title properties again before the window shows: ours go after.
    SetX11WindowName(m_pWindow, SDL_GetWindowTitle(m_pWindow));
    // Has to be set before the call below, since Present returns at once while it is false.
    m_bShown = true;
    Present();
}

void DialogWindow::TakeFocus() {
    SDL_RaiseWindow(m_pWindow);
    // Without a window manager nobody answers the raise request with the focus.
    SDL_SetWindowInputFocus(m_pWindow);
}

void DialogWindow::Enable(bool enabled) {
    m_bEnabled = enabled;
    if (!enabled) {
        // A disabled window ignores the mouse, so it would miss the release that ends a press.
        // Forgetting the press and the open menu here keeps them from coming back to life when the
        // window is enabled again.
        CloseMenu();
        m_nPressedButton = 0;
    }
}

bool DialogWindow::IsMinimized() const {
    return (SDL_GetWindowFlags(m_pWindow) & SDL_WINDOW_MINIMIZED) != 0;
}

void DialogWindow::SetIcon(HICON icon) {
    if (icon) SDL_SetWindowIcon(m_pWindow, icon->surface);
}

// The client area alone, without the menu bar, in unscaled pixels. It needs the surface that
// Create makes last.
RECT DialogWindow::ClientRect() const { return {0, 0, m_pClient->w, m_pClient->h}; }

SDL_Rect DialogWindow::ControlRect(const DialogItemTemplate& item) const {
    return {DialogUnitsToPixelsX(item.x), DialogUnitsToPixelsY(item.y),
            DialogUnitsToPixelsX(item.cx), DialogUnitsToPixelsY(item.cy)};
}

void DialogWindow::PaintDefault() {
    // A template without items has nothing to paint here: the client surface keeps what was last
    // drawn on it and is just shown again.
    if (!m_template.items.empty()) {
        // The fill below wipes the banner too, so Present has to save the new background and draw
        // the banner afresh.
        m_bBannerDrawn = false;
        Fill(m_pClient, {0, 0, m_pClient->w, m_pClient->h}, kDialogColor);
        HDC hdc = CreateSurfaceDC(m_pClient);
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, kDialogTextColor);
        for (const DialogItemTemplate& item : m_template.items) {
            const SDL_Rect r = ControlRect(item);
            // The low five bits of a static control's style hold its type, and flags such as
            // SS_NOPREFIX lie above them, so they are masked off before the comparison.
            if (item.controlClass == ControlClass::Static && (item.style & 0x1F) == SS_ICON) {
                // The icon is loaded for this one painting and freed right after. If it cannot be
                // loaded, both calls below accept the null and do nothing.
                HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(item.icon));
                DrawIcon(hdc, r.x, r.y, icon);
                DestroyIcon(icon);
            } else if (item.controlClass == ControlClass::Static) {
                // A static control's text is cut at its sides; our font is taller
                // than the line the template allows for, so not at its foot.
                const SDL_Rect clip{r.x, r.y, r.w, std::max(r.h, TextLineHeight())};
                // The clip belongs to the surface, not to the item, so it is lifted again after
                // the text; otherwise it would cut the controls that follow.
                SDL_SetClipRect(m_pClient, &clip);
                DrawControlText(hdc, r.x, r.y, item.text, !(item.style & SS_NOPREFIX));
                SDL_SetClipRect(m_pClient, nullptr);
            } else {
                // The focused push button is the one Enter presses, and looks it.
                const int index = int(&item - m_template.items.data());
                const bool focused = index == m_nFocus;
                // While a control has the focus, the template's default style is disregarded.
                // FocusedCommand chooses in the same way, so the marked button is the one whose
                // command Enter sends.
                const bool isDefault = m_nFocus >= 0 ? focused : (item.style & BS_DEFPUSHBUTTON) != 0;
                const bool pressed = m_nPressedButton == item.id;
                Fill(m_pClient, r, pressed ? SDL_Color{204, 228, 247, 255} : kButtonColor);
                Frame(m_pClient, r, isDefault ? kDefaultButtonBorder : kButtonBorder);
                // A second outline one pixel further in makes the border two pixels thick.
                if (isDefault) Frame(m_pClient, {r.x + 1, r.y + 1, r.w - 2, r.h - 2}, kDefaultButtonBorder);
                // Measured without the "&", which takes no room on screen: a label 50 wide in a
                // button 80 wide starts 15 from its left edge. The drawing call gets the original
                // text, because it strips the mark itself and needs it for the underline.
                const MnemonicText label = StripMnemonic(item.text);
                const int w = MeasureUtf8Text(label.text.c_str(), int(label.text.size()));
                DrawControlText(hdc, r.x + (r.w - w) / 2, r.y + (r.h - TextLineHeight()) / 2,
                                item.text, true);
                if (focused) DrawFocusRect(m_pClient, {r.x + 3, r.y + 3, r.w - 6, r.h - 6});
            }
        }
        DeleteDC(hdc);
    }
    Present();
}

void DialogWindow::Present() {
    // The one gate for the screen: callers may present at will, and while the window is unshown or
    // redrawing is off the drawing just gathers in the client surface.
    if (!m_bShown || !m_bRedraw) return;
    // The banner is painted into the client surface itself. The flag keeps a second Present from
    // saving the banner as if it were background and from drawing it over itself.
    if (!m_bannerWord.empty() && !m_bBannerDrawn) {
        // What lies under the banner is kept, to be put back when it goes.
        if (!m_pUnderBanner || m_pUnderBanner->w != m_pClient->w || m_pUnderBanner->h != m_pClient->h) {
            if (m_pUnderBanner) SDL_FreeSurface(m_pUnderBanner);
            m_pUnderBanner = NewClientSurface(m_pClient->w, m_pClient->h);
        }
        if (m_pUnderBanner) SDL_BlitSurface(m_pClient, nullptr, m_pUnderBanner, nullptr);
        DrawBanner(m_pClient, DialogUnitsToPixelsX(m_template.cx), DialogUnitsToPixelsY(m_template.cy),
                   m_bannerWord, m_bannerDetail);
        m_bBannerDrawn = true;
    }
    SDL_Surface* canvas = m_presenter.Canvas();
    SDL_Rect below{0, m_menuView.BarHeight(), m_pClient->w, m_pClient->h};
    SDL_BlitSurface(m_pClient, nullptr, canvas, &below);
    // Drawn after the client area, so that an open drop-down lies over it.
    m_menuView.Draw(canvas);
    m_presenter.Present();
}

bool DialogWindow::IsFullscreen() const {
    // The desktop flag is made of several bits, one of them shared with plain fullscreen, so all
    // of them have to match.
    return (SDL_GetWindowFlags(m_pWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void DialogWindow::SetFullscreen(bool fullscreen) {
    // Besides saving work, this keeps a repeated request from storing the fullscreen size as the
    // windowed one.
    if (fullscreen == IsFullscreen()) return;
    if (fullscreen) {
        SDL_GetWindowSize(m_pWindow, &m_windowedWidth, &m_windowedHeight);
        SDL_SetWindowFullscreen(m_pWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(m_pWindow, 0);
        // Zero or less means that no windowed size was saved; the system's choice then stands.
        if (m_windowedWidth > 0) SDL_SetWindowSize(m_pWindow, m_windowedWidth, m_windowedHeight);
    }
    // Over the whole screen, as large as fits; back in the window, as the window allows.
    m_presenter.SetScaling(GetViewOptions().fit, 0);
    Present();
}

void DialogWindow::StepScale(int step) {
    const bool fullscreen = IsFullscreen();
    // In fullscreen the drawing area is the limit; in a window it is the part of the display that
    // windows may use.
    const int largest = fullscreen ? LargestWholeFactor(m_presenter.PictureSize(), m_presenter.OutputSize())
                                   : LargestWindowedFactor();
    const int before = m_presenter.Factor();
    // Clamping needs `largest` to be at least 1. A fitted picture counts with its factor rounded
    // down, so from 2.6x a step up goes to 3 and a step down to 1.
    const int factor = std::clamp(before + step, 1, largest);
    ViewOptions view = GetViewOptions();
    if (factor == before && !view.fit) return;  // already as small, or as large, as can be
    if (fullscreen) {
        m_presenter.SetScaling(false, factor);  // the screen stays; the picture changes
    } else {
        // No cap in a window: its new size alone sets the factor, and it grows or shrinks about
        // its middle.
        m_presenter.SetScaling(false, 0);
        KeepOnScreen([this, factor] { SizeForFactor(factor); });
    }
    if (view.scale != factor || view.fit) {
        view.scale = factor;
        view.fit = false;
        ChangeView(ViewChange::Scale, view);
    }
    Present();
}

bool DialogWindow::OnViewKey(SDL_Keycode key, Uint16 modifiers) {
    if (!IsMain()) return false;
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    const bool alt = (modifiers & KMOD_ALT) != 0;
    int step = 0;
    // The equals key counts as plus because on many keyboards the two share a key, and plus would
    // need Shift.
    if (ctrl && (key == SDLK_PLUS || key == SDLK_EQUALS || key == SDLK_KP_PLUS)) step = +1;
    if (ctrl && (key == SDLK_MINUS || key == SDLK_KP_MINUS)) step = -1;
    const bool toggle = key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER));
    // False passes the key on. True ends its handling, which keeps Alt+Enter from also pressing
    // the default button.
    if (!step && !toggle) return false;
    CloseMenu();
    if (step) {
        StepScale(step);
    } else {
        ViewOptions view = GetViewOptions();
        // Toggled from the window's real state, not from the stored option, in case the two have
        // come apart.
        view.fullscreen = !IsFullscreen();
        SetFullscreen(view.fullscreen);
        ChangeView(ViewChange::Fullscreen, view);
    }
    return true;
}

HDC DialogWindow::GetDC() {
    // With the flag cleared, the Present in ReleaseDC saves the finished scene and puts the banner
    // back over it.
    m_bBannerDrawn = false;  // a new scene comes
    return CreateSurfaceDC(m_pClient);
}

int DialogWindow::ReleaseDC(HDC hdc) {
    if (!hdc) return 0;
    DeleteDC(hdc);
    Present();
    return 1;
}

UINT_PTR DialogWindow::SetTimer(UINT_PTR id, UINT elapseMs) {
    // The start time comes from the same millisecond clock that PumpMessages compares deadlines
    // with.
    Timers().Set(this, id, elapseMs, SDL_GetTicks64());
    // Zero means failure to callers of the Windows function, so a timer with id 0 reports 1.
    return id ? id : 1;
}

BOOL DialogWindow::KillTimer(UINT_PTR id) { return Timers().Kill(this, id) ? TRUE : FALSE; }

LRESULT DialogWindow::Send(UINT message, WPARAM wParam, LPARAM lParam) {
    return m_pDialog->SendMessage(message, wParam, lParam);
}

DialogWindow* DialogWindow::FromEvent(const SDL_Event& event) {
    Uint32 id = 0;
    // The event is a union, so the window id has to be read from the member that matches the type.
    // Other types, and windows without our pointer, give null and DispatchEvent drops them.
    switch (event.type) {
        case SDL_WINDOWEVENT: id = event.window.windowID; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: id = event.key.windowID; break;
        case SDL_MOUSEMOTION: id = event.motion.windowID; break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: id = event.button.windowID; break;
        default: return nullptr;
    }
    SDL_Window* window = SDL_GetWindowFromID(id);
    return window ? static_cast<DialogWindow*>(SDL_GetWindowData(window, kWindowDataKey)) : nullptr;
}

void DialogWindow::OnEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT: OnWindowEvent(event.window); break;
        case SDL_KEYDOWN: OnKeyDown(event.key); break;
        case SDL_KEYUP:
            // Releases always count, so that no key is left down.
            if (int vk = VirtualKeyOf(event.key.keysym.sym)) {
                SetKeyDown(vk, false);
                // The low word is a repeat count of 1; KF_REPEAT in the high word is the bit that
                // says the key was down before, which holds for a release.
                Send(WM_KEYUP, WPARAM(vk), MAKELPARAM(1, KF_REPEAT));
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: OnMouseButton(event.button); break;
        case SDL_MOUSEMOTION: OnMouseMotion(event.motion); break;
        default: break;
    }
}

void DialogWindow::OnWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_EXPOSED: Send(WM_PAINT); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The client area keeps its size; the picture is scaled to the new window.
            Send(WM_SIZE, 0, MAKELPARAM(WORD(m_pClient->w), WORD(m_pClient->h)));
            Send(WM_PAINT);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Under a modal dialog the focus goes back to the dialog, as the system's
            // dialog manager does: the keys are the dialog's while it is open.
            if (!m_bEnabled) {
                // The test against `this` keeps a window from handing the focus to itself. Leaving
                // here also means that the dialog behind a disabled window is not told it has the
                // focus.
                if (DialogWindow* modal = Innermost(); modal && modal != this) modal->TakeFocus();
                break;
            }
            // Keys pressed while another window had the focus do not count here.
            ResetKeys();
            Send(WM_SETFOCUS);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            CloseMenu();
            // Key releases now go elsewhere: forget every key so that none sticks.
            ResetKeys();
            Send(WM_KILLFOCUS);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            // The same message as Alt+F4 and the Close item send, so the dialog decides about
            // closing in one place.
            if (m_bEnabled) Send(WM_SYSCOMMAND, SC_CLOSE);
            break;
        default: break;
    }
}

void DialogWindow::OnKeyDown(const SDL_KeyboardEvent& event) {
    if (!m_bEnabled) {
        // A key that reaches a window under a modal dialog: Esc closes the dialog.
        DialogWindow* modal = Innermost();
        if (modal && modal != this && event.keysym.sym == SDLK_ESCAPE && !event.repeat) {
            modal->Send(WM_COMMAND, WPARAM(IDCANCEL));
        }
        return;
    }
    const SDL_Keycode key = event.keysym.sym;
    const Uint16 modifiers = event.keysym.mod;
    // Tried first, so that these keys work with a menu open too. Repeats are left out: a held F11
    // toggles once instead of flickering.
    if (!event.repeat && OnViewKey(key, modifiers)) return;
    if (m_menuView.IsOpen()) {
        OnMenuKey(key, modifiers);
        return;
    }
    if (modifiers & KMOD_ALT) {
        if (key == SDLK_F4) {
            Send(WM_SYSCOMMAND, SC_CLOSE);
            return;
        }
        if (key == SDLK_SPACE) {
            OpenSystemMenu(0, m_menuView.BarHeight(), true);
            return;
        }
        // A letter that matches no title falls through and is handled like a key without Alt.
        if (const char letter = LetterOf(key)) {
            const int index = m_menuView.BarIndexOfMnemonic(letter);
            if (index >= 0) {
                OpenBarMenu(index, true);
                return;
            }
        }
    }
    if (key == SDLK_F10 && !(modifiers & KMOD_SHIFT) && m_menuView.BarCount() > 0) {
        OpenBarMenu(0, true);
        return;
    }
    if ((key == SDLK_F10 && (modifiers & KMOD_SHIFT)) || key == SDLK_APPLICATION) {
        OpenSystemMenu(0, m_menuView.BarHeight(), true);
        return;
    }
    // One key can do two things from here on: it is recorded for polling and sent as WM_KEYDOWN,
    // and then it may still move the focus or press a button.
    if (int vk = VirtualKeyOf(key)) {
        SetKeyDown(vk, true);
        Send(WM_KEYDOWN, WPARAM(vk), MAKELPARAM(1, event.repeat ? KF_REPEAT : 0));
    }
    // What the dialog manager makes of keys: Tab, Shift+Tab and the arrows move the
    // focus among the buttons, Enter and Space press the focused one (the default button
    // when none has the focus), Esc is Cancel.
    if (key == SDLK_TAB) {
        MoveFocus((modifiers & KMOD_SHIFT) ? -1 : +1);
    } else if (key == SDLK_UP || key == SDLK_LEFT || key == SDLK_DOWN || key == SDLK_RIGHT) {
        MoveFocus(key == SDLK_UP || key == SDLK_LEFT ? -1 : +1);
    }
    // Repeats may move the focus, but a held Enter or Esc must not send its command again and
    // again.
    if (event.repeat) return;
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER || (key == SDLK_SPACE && m_nFocus >= 0)) {
        Send(WM_COMMAND, WPARAM(FocusedCommand()));
    } else if (key == SDLK_ESCAPE) {
        Send(WM_COMMAND, WPARAM(IDCANCEL));
    }
}

void DialogWindow::MoveFocus(int step) {
    const int next = NextTabStop(m_template.items, m_nFocus, step);
    // A negative index counts as nowhere to go. Nothing is repainted then, or when the focus stays
    // where it was.
    if (next < 0 || next == m_nFocus) return;
    m_nFocus = next;
    PaintDefault();
}

int DialogWindow::FocusedCommand() const {
    if (m_nFocus >= 0) return m_template.items[std::size_t(m_nFocus)].id;
    return DefaultCommand();
}

void DialogWindow::OnMenuKey(SDL_Keycode key, Uint16 modifiers) {
    // Negative when the open menu does not hang from the bar, as with the system menu; Left and
    // Right then have no neighbour to go to.
    const int barIndex = m_menuView.OpenBarIndex();
    switch (key) {
        case SDLK_ESCAPE: CloseMenu(); return;
        case SDLK_UP: m_menuView.MoveHighlight(-1); break;
        case SDLK_DOWN: m_menuView.MoveHighlight(+1); break;
        case SDLK_LEFT:
        case SDLK_RIGHT:
            if (barIndex >= 0) {
                const int count = m_menuView.BarCount();
                const int step = key == SDLK_LEFT ? -1 : +1;
                // Wraps at both ends. From title 0 of 3, Left gives -1, and (-1 % 3 + 3) % 3 is 2,
                // the last title; the added count is needed because % keeps the minus sign in C++.
                OpenBarMenu(((barIndex + step) % count + count) % count, true);
                return;
            }
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            if (m_menuView.Highlight() >= 0) ChooseMenuItem(m_menuView.Highlight());
            return;
        case SDLK_F10:
            CloseMenu();
            return;
        default:
            if (const char letter = LetterOf(key)) {
                // With Alt the letter names a title on the bar; without it, an item of the open
                // menu.
                if (modifiers & KMOD_ALT) {
                    const int index = m_menuView.BarIndexOfMnemonic(letter);
                    if (index >= 0) OpenBarMenu(index, true);
                    return;
                }
                const int item = m_menuView.ItemOfMnemonic(letter);
                if (item >= 0) ChooseMenuItem(item);
                return;
            }
            if (key == SDLK_F4 && (modifiers & KMOD_ALT)) {
                CloseMenu();
                Send(WM_SYSCOMMAND, SC_CLOSE);
                return;
            }
            break;
    }
    // Reached by the keys that left the loop of cases with a break; those that returned have
    // either been presented by the method they called or changed nothing.
    Present();
}

void DialogWindow::OnMouseButton(const SDL_MouseButtonEvent& event) {
    if (!m_bEnabled) return;
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // Menus and controls are laid out in unscaled picture pixels, so the point is converted before
    // anything is tested against it.
    const SDL_Point at = m_presenter.ToCanvas(event.x, event.y);
    const int x = at.x;
    const int y = at.y;
    if (event.button == SDL_BUTTON_RIGHT) {
        if (down) OpenSystemMenu(x, y, false);
        return;
    }
    if (event.button != SDL_BUTTON_LEFT) return;

    if (m_menuView.IsOpen()) {
        const int title = m_menuView.BarIndexAt(x, y);
        if (down && title >= 0 && title == m_menuView.OpenBarIndex()) {
            CloseMenu();  // a second click on the open title closes it
        } else if (down && title >= 0) {
            OpenBarMenu(title, false);
        } else if (down && !m_menuView.PopupContains(x, y)) {
            CloseMenu();
        } else if (!down) {
            // Items are chosen on release, which allows both a click on the title followed by one
            // on the item, and a single drag from title to item.
            const int item = m_menuView.ItemAt(x, y);
            // A greyed item cannot be chosen: the menu stays open.
            if (item >= 0 && m_menuView.OpenMenu()->GetItem(item).IsEnabled() &&
                !m_menuView.OpenMenu()->GetItem(item).IsSeparator()) {
                ChooseMenuItem(item);
            }
        }
        // An open menu swallows the click, so the press that closes it does not also push a button
        // underneath.
        return;
    }
    if (down) {
        const int title = m_menuView.BarIndexAt(x, y);
        if (title >= 0) {
            OpenBarMenu(title, false);
            return;
        }
    }
    // Push buttons: pressed by the mouse going down on them, clicked by its coming up
    // on the same button.
    const int clientY = y - m_menuView.BarHeight();
    // Zero stands for no button, so button ids have to be nonzero. The right and bottom edges are
    // excluded: a button at 10 with width 50 covers 10 to 59. Where buttons overlap, the later one
    // in the template wins.
    int hit = 0;
    for (const DialogItemTemplate& item : m_template.items) {
        const SDL_Rect r = ControlRect(item);
        if (item.controlClass == ControlClass::Button && x >= r.x && x < r.x + r.w &&
            clientY >= r.y && clientY < r.y + r.h) {
            hit = item.id;
        }
    }
    if (down) {
        m_nPressedButton = hit;
        if (hit) PaintDefault();
    } else if (m_nPressedButton) {
        // The press is cleared and the button painted as released before the command goes out. The
        // command comes last because it may close the dialog. Letting go elsewhere sends nothing.
        const int pressed = m_nPressedButton;
        m_nPressedButton = 0;
        PaintDefault();
        if (hit == pressed) Send(WM_COMMAND, WPARAM(pressed));
    }
}

void DialogWindow::OnMouseMotion(const SDL_MouseMotionEvent& event) {
    if (!m_bEnabled || !m_menuView.IsOpen()) return;
    const SDL_Point at = m_presenter.ToCanvas(event.x, event.y);
    const int title = m_menuView.BarIndexAt(at.x, at.y);
    if (title >= 0 && m_menuView.OpenBarIndex() >= 0 && title != m_menuView.OpenBarIndex()) {
        OpenBarMenu(title, false);  // sliding along the bar opens the next drop-down
        return;
    }
    const int item = m_menuView.ItemAt(at.x, at.y);
    // Between items, but inside the popup, the highlight is cleared. Outside the popup it stays,
    // so that the keyboard can carry on from it.
    if (item != m_menuView.Highlight() && (item >= 0 || m_menuView.PopupContains(at.x, at.y))) {
        m_menuView.SetHighlight(item);
        Present();
    }
}

void DialogWindow::OpenBarMenu(int index, bool fromKeyboard) {
    CMenu::Item& title = m_menuBar.GetItem(index);
    // A title without a drop-down opens nothing and sends no message.
    if (!title.popup) return;
    // Keys held now are released while the menu has them.
    ResetKeys();
    // The window brings the drop-down's items up to date before it shows.
    Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(title.popup.get()), MAKELPARAM(WORD(index), FALSE));
    m_menuView.OpenBar(index, fromKeyboard);
    Present();
}

void DialogWindow::OpenSystemMenu(int x, int y, bool fromKeyboard) {
    ResetKeys();
    // TRUE in the high word marks the system menu; OpenBarMenu passes FALSE there, with the
    // title's index in the low word.
    Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(&m_systemMenu), MAKELPARAM(0, TRUE));
    const PixelSize picture = m_presenter.PictureSize();
    m_menuView.OpenPopup(&m_systemMenu, x, y, picture.w, picture.h, fromKeyboard);
    Present();
}

void DialogWindow::CloseMenu() {
    // Closing a closed menu does nothing, so callers need not ask first.
    if (!m_menuView.IsOpen()) return;
    m_menuView.Close();
    Present();
}

void DialogWindow::ChooseMenuItem(int item) {
    CMenu* menu = m_menuView.OpenMenu();
    const CMenu::Item& chosen = menu->GetItem(item);
    // The keyboard can land on a separator or a greyed item; choosing it leaves the menu open.
    if (chosen.IsSeparator() || !chosen.IsEnabled()) return;
    // The id and the kind of menu are read before CloseMenu, after which the view no longer has
    // the menu open. Sending comes last, so the handler runs with the menu gone from the screen.
    const UINT id = chosen.id;
    const bool system = menu == &m_systemMenu;
    CloseMenu();
    Send(system ? WM_SYSCOMMAND : WM_COMMAND, WPARAM(id));
}

int DialogWindow::DefaultCommand() const {
    for (const DialogItemTemplate& item : m_template.items) {
        if (item.controlClass == ControlClass::Button && (item.style & BS_DEFPUSHBUTTON)) return item.id;
    }
    return IDOK;
}

DialogWindow* DialogWindow::Innermost() { return g_windows.empty() ? nullptr : g_windows.back(); }

void DialogWindow::TellAll(UINT message, WPARAM wParam) {
    const std::vector<DialogWindow*> windows = g_windows;  // a message may close one
    for (DialogWindow* window : windows) {
        // Only the pointer is looked up in the live list, so a window destroyed by an earlier
        // message is skipped without being touched.
        if (std::find(g_windows.begin(), g_windows.end(), window) != g_windows.end()) window->Send(message, wParam);
    }
}

void DialogWindow::SetBanner(const char* word, const char* detail) {
    // The old banner is removed before the new one is set, or the next Present would save it as
    // background. If a new scene has been painted since, the flag is false and the outdated copy
    // is not put back.
    if (m_bBannerDrawn && m_pUnderBanner) SDL_BlitSurface(m_pUnderBanner, nullptr, m_pClient, nullptr);
    m_bBannerDrawn = false;
    // An empty word means no banner: Present then shows the restored picture as it is.
    m_bannerWord = word ? word : "";
    m_bannerDetail = detail ? detail : "";
    Present();
}

void DialogWindow::SetCaption(const char* text) {
    SDL_SetWindowTitle(m_pWindow, text);
    SetX11WindowName(m_pWindow, text);
}

void DialogWindow::SetRedraw(bool redraw) {
    // Turning redrawing off makes the Present below return at once; turning it on shows in one go
    // what was drawn meanwhile.
    m_bRedraw = redraw;
    Present();
}

void DialogWindow::MoveToCorner() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(m_pWindow)), &usable) != 0) return;
    SDL_SetWindowPosition(m_pWindow, usable.x, usable.y);
}

void DispatchEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        g_quitRequested = true;
    } else if (IsGamepadEvent(event)) {
        OnGamepadEvent(event);
    } else if (DialogWindow* window = DialogWindow::FromEvent(event)) {
        window->OnEvent(event);
    }
}

void PumpMessages(const std::function<bool()>& done) {
    // One round: wait for something to do, handle the events that are queued, then send the ticks
    // that are due. It may return with `done` still false, so a caller that wants to wait for it
    // has to call again.
    const std::uint64_t now = SDL_GetTicks64();
    const std::optional<std::uint64_t> next = Timers().NextDeadline();
    SDL_Event event;
    bool have;
    if (!next) {
        // With no timer set, only an event can give the program work, so the wait has no limit. An
        // overdue timer, in contrast, must not wait, but queued input still goes first.
        have = SDL_WaitEvent(&event) == 1;
    } else if (*next <= now) {
        have = SDL_PollEvent(&event) == 1;
    } else {
        // The cap keeps the 64-bit difference within an int. A timer 100 seconds away makes this
        // round end after 60 with no tick, and the next round waits for the rest.
        have = SDL_WaitEventTimeout(&event, int(std::min<std::uint64_t>(*next - now, 60000))) == 1;
    }
    while (have) {
        DispatchEvent(event);
        // Asked after each event, because handling one may have ended the dialog being waited for;
        // events still queued are left for the next call.
        if (done() || g_quitRequested) return;
        have = SDL_PollEvent(&event) == 1;
    }
    // Ticks go out once the queue is empty, as timer messages do on Windows.
    const std::uint64_t due = SDL_GetTicks64();
    // `due` is read once, so timers that fall due while these handlers run wait for the next
    // round. Slow handlers therefore cannot keep the loop from getting back to input.
    while (!done() && !g_quitRequested) {
        const std::optional<TimerQueue::Tick> tick = Timers().PopDue(due);
        if (!tick) break;
        // The pointer is the one SetTimer passed in. The destructor removes a window's timers, so
        // a tick does not reach a window that is gone.
        static_cast<DialogWindow*>(tick->window)->OnTimerTick(tick->id);
    }
}

bool QuitRequested() { return g_quitRequested; }

}  // namespace platform
