// The seam between the program and the page it runs in (index.html and its script): the
// frame put on the canvas, what the page heard, waiting for it, the time, the title and
// fullscreen. Everything the browser does goes through here; the window (web_window*.cpp)
// is written on top of it. Only platform/web/ sees this header.
#pragma once

#include <cstdint>

namespace platform::web {

// Modifier bits of a key event.
constexpr int kShift = 1;
constexpr int kCtrl = 2;
constexpr int kAlt = 4;

// Puts a frame on the canvas: `pixels` are 0x00RRGGBB rows of `width` x `height`, `pitch`
// pixels apart. The page shows it at the largest whole factor that fits (or fit), crisp.
void ShowFrame(const std::uint32_t* pixels, int width, int height, int pitch);

// What the page heard, in order. Keys carry Windows virtual-key codes (VK_RETURN, VK_LEFT,
// 'A'..'Z', '0'..'9', VK_F10, VK_F11, VK_ESCAPE, VK_TAB, VK_OEM_PLUS, VK_OEM_MINUS,
// VK_APPS…), modifiers as bits (kShift 1, kCtrl 2, kAlt 4), repeat; mouse positions are in
// frame pixels (the page undoes its own scaling); focus lost/gained covers blur and
// visibilitychange; pad buttons as platform::PadKey from platform/common/pad_keys.h.
struct PageEvent {
    enum class Kind { KeyDown, KeyUp, MouseDown, MouseUp, MouseMove, FocusLost, FocusGained, PadDown, PadUp, PadRemoved };
    Kind kind;
    int key;
    int modifiers;
    bool repeat;
    int x;
    int y;
    int button;  // 0 left, 2 right
};
bool NextPageEvent(PageEvent& out);

// Runs what waited under `number` for the page (page_network.cpp): an answer come in, a
// time come. The page hands the number over as one of its events.
void RunCalled(int number);

// Sleeps (ASYNCIFY) until the page has an event or `ms` milliseconds have passed; the
// timers' deadlines are kept by the caller with platform/common/timer_queue.h.
void WaitForPage(int ms);
std::uint64_t PageMilliseconds();  // monotonic, for the timers
void SetPageTitle(const char* utf8);
void SetFullscreen(bool on);
bool IsFullscreen();

// How the page scales the frame: `factor` whole times (0: the largest whole factor that
// fits the page), or, with `fit`, as large as fits at any factor, keeping the shape.
// Asked while fullscreen, the factor lasts as long as the fullscreen does: each time the
// screen is covered, the frame starts as large as fits, as on the desktop.
void SetPageScale(int factor, bool fit);
// The largest whole factor at which a frame of `width` x `height` fits the page now (at
// least 1), for Ctrl+Plus and the factor the field opens at.
int LargestPageFactor(int width, int height);

// For the browser tests' hooks, when they are in the page (tests/web/page_hooks.js): they
// count the field's frames, note when each came and keep those a test asked for; the
// window calls this once per frame tick, after the field's frame is shown.
void NoteFieldFrame(const std::uint32_t* pixels, int width, int height, int pitch);

}  // namespace platform::web
