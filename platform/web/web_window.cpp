// The page's windows. The page has one canvas: it shows the main window's picture (menu
// bar and field), with each open dialog drawn over it, centred, under a caption bar with
// a close box, as a desktop shows a modal dialog over its owner. Which window has the
// keyboard is kept here, since the page has no windows of its own to give the focus to.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/common/gdi_objects.h"
#include "platform/common/pad_keys.h"
#include "platform/common/timer_queue.h"
#include "platform/common/view_keys.h"
#include "platform/common/view_layout.h"
#include "platform/keyboard.h"
#include "platform/view.h"
#include "platform/web/page.h"
#include "platform/web/web_window.h"

namespace platform {
namespace {

constexpr int kCaptionHeight = 20;
constexpr Pixel kCaptionColor = PixelOf(0, 84, 153);
constexpr Pixel kCaptionText = PixelOf(255, 255, 255);
constexpr Pixel kFrameColor = PixelOf(100, 100, 100);
constexpr int kCloseBox = 16;  // the close box's side, at the caption's right end
constexpr Pixel kCloseColor = PixelOf(196, 43, 28);

DialogWindow* g_focus = nullptr;             // the one that has the keyboard
bool g_pageHasFocus = true;
const DialogWindow* g_ticking = nullptr;  // the window whose timer tick is being handled
OwnedPixels g_screen;                        // what the canvas shows

// The windows on the canvas, the main one first.
std::vector<DialogWindow*> Shown() {
    std::vector<DialogWindow*> shown = DialogWindow::OpenWindows();
    std::erase_if(shown, [](const DialogWindow* window) { return !window->IsShown(); });
    return shown;
}

// Hands the keyboard from the window that has it to `to` (null: to nobody).
void GiveFocus(DialogWindow* to) {
    if (to == g_focus) return;
    DialogWindow* from = g_focus;
    g_focus = to;
    if (!g_pageHasFocus) return;
    if (from) from->OnFocusLost();
    if (to) to->OnFocusGained();
}

}  // namespace

void DialogWindow::NativeDeleter::operator()(Native* native) const {
    if (g_focus == &native->window) g_focus = nullptr;
    delete native;
    web::ShowScreen();
}

bool DialogWindow::CreateNative(PixelSize picture) {
    m_native.reset(new Native(*this));
    m_native->canvas.Resize(picture.w, picture.h);
    m_native->caption = m_template.caption ? m_template.caption : "";
    if (IsMain()) {
        const ViewOptions& view = GetViewOptions();
        const int largest = web::LargestPageFactor(picture.w, picture.h);
        const int factor = view.scale > 0 && !view.fit ? std::min(view.scale, largest) : 0;
        web::SetPageScale(factor, view.fit);
        m_native->factor = factor;
        if (view.fullscreen) web::SetFullscreen(true);
        web::SetPageTitle(m_native->caption.c_str());
    }
    return true;
}

const Pixels& DialogWindow::Canvas() const { return m_native->canvas.View(); }

void DialogWindow::ShowCanvas() { web::ShowScreen(); }

void DialogWindow::OnFrameDrawn() {
    // Only the frames the game's timer draws count, not a repaint.
    if (g_ticking == this) web::NoteField(*this);
}

void DialogWindow::Show() {
    m_bShown = true;
    // The page exposes a window as it shows it: it paints itself.
    OnExposed();
}

void DialogWindow::TakeFocus() { GiveFocus(this); }

void DialogWindow::SetIcon(HICON) {}

void DialogWindow::SetCaption(const char* text) {
    m_native->caption = text ? text : "";
    if (IsMain()) web::SetPageTitle(m_native->caption.c_str());
    web::ShowScreen();
}

void DialogWindow::MoveToCorner() {}

void DialogWindow::OnViewKey(int step) {
    int& asked = web::IsFullscreen() ? m_native->fullFactor : m_native->factor;
    const ViewKeyAction action = TakeViewKey(step, web::IsFullscreen(), [this, &asked] {
        const Pixels& canvas = Canvas();
        const int largest = web::LargestPageFactor(canvas.width, canvas.height);
        // A fitted picture stands at the largest whole factor or between it and the next.
        return ViewStanding{asked > 0 ? std::min(asked, largest) : largest, GetViewOptions().fit && asked == 0,
                            largest};
    });
    if (action.kind == ViewKeyAction::Kind::Fullscreen) {
        m_native->fullFactor = 0;
        web::SetFullscreen(action.options.fullscreen);
    } else if (action.kind == ViewKeyAction::Kind::Scale) {
        asked = action.factor;
        web::SetPageScale(action.factor, false);
    }
}

namespace web {

Box WindowBox(const DialogWindow& window) {
    const Pixels& canvas = window.Canvas();
    const std::vector<DialogWindow*> shown = Shown();
    if (shown.empty() || shown.front() == &window) return {0, 0, canvas.width, canvas.height};
    const Pixels& main = shown.front()->Canvas();
    const int w = canvas.width + 2;
    const int h = canvas.height + kCaptionHeight + 1;
    return {std::max(0, (main.width - w) / 2) + 1, std::max(0, (main.height - h) / 2) + kCaptionHeight,
            canvas.width, canvas.height};
}

// Where a dialog's close box is on the screen.
Box CloseBox(const DialogWindow& window) {
    const Box at = WindowBox(window);
    return {at.x + at.w - kCloseBox - 2, at.y - kCaptionHeight + (kCaptionHeight - kCloseBox) / 2, kCloseBox,
            kCloseBox};
}

// The close box: a white cross, two pixels thick, on red.
void DrawCloseBox(const Pixels& screen, Box box) {
    FillBox(screen, box, kCloseColor);
    for (int i = 4; i < kCloseBox - 4; i++) {
        FillBox(screen, {box.x + i - 1, box.y + i, 2, 1}, kCaptionText);
        FillBox(screen, {box.x + kCloseBox - 1 - i, box.y + i, 2, 1}, kCaptionText);
    }
}

void ShowScreen() {
    const std::vector<DialogWindow*> shown = Shown();
    if (shown.empty()) return;
    const Pixels& main = shown.front()->Canvas();
    if (shown.size() == 1) {  // the main window alone: its picture is the screen
        ShowFrame(main.data, main.width, main.height, main.pitch);
        return;
    }
    if (g_screen.Width() != main.width || g_screen.Height() != main.height) g_screen.Resize(main.width, main.height);
    const Pixels& screen = g_screen.View();
    for (const DialogWindow* window : shown) {
        const Pixels& canvas = window->Canvas();
        const Box at = WindowBox(*window);
        if (window != shown.front()) {
            const Box frame{at.x - 1, at.y - kCaptionHeight, at.w + 2, at.h + kCaptionHeight + 1};
            FillBox(screen, {frame.x, frame.y, frame.w, kCaptionHeight}, kCaptionColor);
            FrameBox(screen, frame, kFrameColor);
            const std::string& caption = window->GetNative().caption;
            DrawUtf8Text(screen, frame.x + 6, frame.y + (kCaptionHeight - TextLineHeight()) / 2, caption.c_str(),
                         int(caption.size()), kCaptionText);
            DrawCloseBox(screen, CloseBox(*window));
        }
        CopyBox(screen, at.x, at.y, canvas, {0, 0, canvas.width, canvas.height});
    }
    ShowFrame(screen.data, screen.width, screen.height, screen.pitch);
}

void NoteField(const DialogWindow& window) {
    if (const std::vector<DialogWindow*> shown = Shown(); shown.empty() || shown.front() != &window) return;
    const Pixels& canvas = window.Canvas();
    const int bar = canvas.height - window.ClientRect().bottom;
    NoteFieldFrame(canvas.Row(bar), canvas.width, canvas.height - bar, canvas.pitch);
}

}  // namespace web

std::uint64_t WindowClock() { return web::PageMilliseconds(); }

namespace {

// The window under a page position, and the position in it; only the innermost window
// takes the mouse, as a modal dialog does.
std::optional<std::pair<DialogWindow*, Point>> MouseTarget(int x, int y) {
    DialogWindow* window = DialogWindow::Innermost();
    if (!window || !window->IsShown()) return std::nullopt;
    const Box at = web::WindowBox(*window);
    return std::make_pair(window, Point{x - at.x, y - at.y});
}

void Dispatch(const web::PageEvent& event) {
    using Kind = web::PageEvent::Kind;
    switch (event.kind) {
        case Kind::KeyDown:
            if (g_focus) g_focus->OnKeyDown(event.key, event.modifiers, event.repeat);
            break;
        case Kind::KeyUp:
            if (g_focus) g_focus->OnKeyUp(event.key);
            break;
        case Kind::MouseDown:
        case Kind::MouseUp:
            if (event.button != 0 && event.button != 2) break;
            // A dialog's close box asks it to close, as a desktop's does.
            if (DialogWindow* window = DialogWindow::Innermost();
                window && window->IsShown() && event.kind == Kind::MouseDown && event.button == 0 &&
                window != Shown().front() && web::CloseBox(*window).Contains(event.x, event.y)) {
                window->OnCloseAsked();
                break;
            }
            if (auto target = MouseTarget(event.x, event.y)) {
                target->first->OnMouseButton(target->second, event.button == 0 ? MouseButton::Left : MouseButton::Right,
                                             event.kind == Kind::MouseDown);
            }
            break;
        case Kind::MouseMove:
            if (auto target = MouseTarget(event.x, event.y)) target->first->OnMouseMotion(target->second);
            break;
        case Kind::FocusLost:
            if (!g_pageHasFocus) break;
            g_pageHasFocus = false;
            if (g_focus) g_focus->OnFocusLost();
            break;
        case Kind::FocusGained:
            if (g_pageHasFocus) break;
            g_pageHasFocus = true;
            if (g_focus) g_focus->OnFocusGained();
            break;
        case Kind::PadDown:
        case Kind::PadUp:
            if (DialogWindow* window = DialogWindow::Innermost()) {
                window->OnPadKey(PadKey(event.key), event.kind == Kind::PadDown);
            }
            break;
        case Kind::PadRemoved: DialogWindow::TellAll(WM_INPUT_DEVICE_CHANGE, GIDC_REMOVAL); break;
    }
}

}  // namespace

void PumpMessages(const std::function<bool()>& done) {
    const std::uint64_t now = web::PageMilliseconds();
    const std::optional<std::uint64_t> next = Timers().NextDeadline();
    web::PageEvent event{};
    bool have = web::NextPageEvent(event);
    if (!have) {
        // Waiting gives the page its turn: its events, its frames, its timers.
        web::WaitForPage(!next ? 1000 : int(std::min<std::uint64_t>(*next > now ? *next - now : 0, 1000)));
        have = web::NextPageEvent(event);
    }
    while (have) {
        Dispatch(event);
        if (done()) return;
        have = web::NextPageEvent(event);
    }
    const std::uint64_t due = web::PageMilliseconds();
    while (!done()) {
        const std::optional<TimerQueue::Tick> tick = Timers().PopDue(due);
        if (!tick) break;
        auto* window = static_cast<DialogWindow*>(tick->window);
        g_ticking = window;
        window->OnTimerTick(tick->id);
        g_ticking = nullptr;
    }
}

// Nothing asks the page's program to end: the tab closes with it.
bool QuitRequested() { return false; }

}  // namespace platform
