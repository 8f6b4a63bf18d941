// The program's side of the page: each call hands over to the page's script
// (window.skyraidPage in index.html). Gamepads come from the page as readings, one per
// pad that changed; what they mean is worked out here, as on the desktop.
#include "platform/web/page.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <vector>

#include "platform/common/pad_keys.h"

namespace platform::web {
namespace {

// What the page's script hands over besides the PageEvent kinds.
constexpr int kPadReading = 100;  // key: button bits, x / y: the left stick, button: the pad
constexpr int kPadGone = 101;     // button: the pad

EM_JS(void, js_show_frame, (const void* rgba, int width, int height), {
    skyraidPage.showFrame(rgba, width, height);
});

EM_JS(int, js_next_event, (int* out), {
    return skyraidPage.nextEvent(out);
});

EM_ASYNC_JS(void, js_wait, (int ms), {
    await skyraidPage.wait(ms);
});

EM_JS(void, js_set_title, (const char* utf8), {
    document.title = UTF8ToString(utf8);
});

EM_JS(void, js_set_fullscreen, (int on), {
    skyraidPage.setFullscreen(on != 0);
});

EM_JS(int, js_is_fullscreen, (), {
    return document.fullscreenElement ? 1 : 0;
});

EM_JS(void, js_set_scale, (int factor, int fit), {
    skyraidPage.setScale(factor, fit != 0);
});

EM_JS(int, js_largest_factor, (int width, int height), {
    return skyraidPage.largestFactor(width, height);
});

EM_JS(void, js_note_field_frame, (const void* pixels, int width, int height), {
    skyraidTest.noteFieldFrame(pixels, width, height);
});

// Each pad's keys as its last reading gave them, and what they hold together.
std::map<int, PadKeys> g_pads;
PadKeys g_padsDown{};
std::deque<PageEvent> g_padEvents;

// Queues a PadDown or PadUp for every pad key whose combined state changed.
void PublishPads() {
    PadKeys now{};
    for (const auto& [index, keys] : g_pads) {
        for (std::size_t k = 0; k < now.size(); k++) now[k] = now[k] || keys[k];
    }
    for (std::size_t k = 0; k < now.size(); k++) {
        if (now[k] == g_padsDown[k]) continue;
        g_padsDown[k] = now[k];
        g_padEvents.push_back({now[k] ? PageEvent::Kind::PadDown : PageEvent::Kind::PadUp, int(k), 0, false, 0, 0, 0});
    }
}

// Takes in one message of the page's; true when it was an event for the window.
bool Take(const std::array<int, 7>& raw, PageEvent& out) {
    if (raw[0] == kPadReading) {
        g_pads[raw[6]] = PadKeysOf(PadReading{unsigned(raw[1]), raw[4], raw[5]});
        PublishPads();
        return false;
    }
    if (raw[0] == kPadGone) {
        if (g_pads.erase(raw[6]) == 0) return false;
        PublishPads();
        g_padEvents.push_back({PageEvent::Kind::PadRemoved, 0, 0, false, 0, 0, 0});
        return false;
    }
    out = {PageEvent::Kind(raw[0]), raw[1], raw[2], raw[3] != 0, raw[4], raw[5], raw[6]};
    return true;
}

}  // namespace

void ShowFrame(const std::uint32_t* pixels, int width, int height, int pitch) {
    if (!pixels || width <= 0 || height <= 0) return;
    // The canvas takes bytes red, green, blue, alpha: 0xAABBGGRR read as a number.
    static std::vector<std::uint32_t> rgba;
    rgba.resize(std::size_t(width) * std::size_t(height));
    std::uint32_t* out = rgba.data();
    for (int y = 0; y < height; y++) {
        const std::uint32_t* row = pixels + std::ptrdiff_t(y) * pitch;
        for (int x = 0; x < width; x++) {
            const std::uint32_t p = row[x];
            *out++ = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
        }
    }
    js_show_frame(rgba.data(), width, height);
}

bool NextPageEvent(PageEvent& out) {
    for (;;) {
        if (!g_padEvents.empty()) {
            out = g_padEvents.front();
            g_padEvents.pop_front();
            return true;
        }
        std::array<int, 7> raw{};
        if (!js_next_event(raw.data())) return false;
        if (Take(raw, out)) return true;
    }
}

void WaitForPage(int ms) {
    if (!g_padEvents.empty()) return;
    js_wait(ms < 0 ? 0 : ms);
}

std::uint64_t PageMilliseconds() { return std::uint64_t(emscripten_get_now()); }

void SetPageTitle(const char* utf8) { js_set_title(utf8 ? utf8 : ""); }

void SetFullscreen(bool on) { js_set_fullscreen(on ? 1 : 0); }

bool IsFullscreen() { return js_is_fullscreen() != 0; }

void SetPageScale(int factor, bool fit) { js_set_scale(factor, fit ? 1 : 0); }

int LargestPageFactor(int width, int height) { return js_largest_factor(width, height); }

void NoteFieldFrame(const std::uint32_t* pixels, int width, int height, int pitch) {
    if (!pixels || width <= 0 || height <= 0) return;
    // The newest field frame stays here, packed, for the page to read when asked.
    static std::vector<std::uint32_t> last;
    last.resize(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; y++) {
        const std::uint32_t* row = pixels + std::ptrdiff_t(y) * pitch;
        std::copy(row, row + width, last.begin() + std::ptrdiff_t(y) * width);
    }
    js_note_field_frame(last.data(), width, height);
}

}  // namespace platform::web
