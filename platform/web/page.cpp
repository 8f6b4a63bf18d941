// The program's side of the page: each call hands over to the page's script
// (window.skyraidPage in index.html). Gamepads come from the page as readings, one per
// pad that changed; what they mean is worked out here, as on the desktop.
#include "platform/web/page.h"

#include <emscripten.h>
#include <wasm_simd128.h>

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
constexpr int kCalled = 102;      // button: the number of what waited for the page (RunCalled)

EM_JS(void, js_show_frame, (const void* rgba, int width, int height, const int* changed, int count), {
    skyraidPage.showFrame(rgba, width, height, changed, count);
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

EM_JS(void, js_note_field_frame, (const void* pixels, int width, int height, int pitch), {
    skyraidTell('noteFieldFrame', pixels, width, height, pitch);
});

// Each pad's keys as its last reading gave them, and what they hold together.
std::map<int, PadKeys> g_pads;
PadKeys g_padsDown{};
std::deque<PageEvent> g_padEvents;

// Queues a PadDown or PadUp for every pad key whose combined state changed.
void PublishPads() {
    std::vector<PadKeys> pads;
    for (const auto& [index, keys] : g_pads) pads.push_back(keys);
    CombinePads(pads, g_padsDown, [](PadKey key, bool down) {
        g_padEvents.push_back({down ? PageEvent::Kind::PadDown : PageEvent::Kind::PadUp, int(key), 0, false, 0, 0, 0});
    });
}

// Takes in one message of the page's; true when it was an event for the window.
bool Take(const std::array<int, 7>& raw, PageEvent& out) {
    if (raw[0] == kCalled) {
        RunCalled(raw[6]);
        return false;
    }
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

// The side of the square tiles the canvas is given when they change.
constexpr int kShownTile = 32;

// Puts `count` pixels (0x00RRGGBB) into `out` as the canvas takes them: bytes red, green,
// blue, alpha, i.e. 0xAABBGGRR read as a number. Gives where they differ from what `out`
// held (any lane not zero). Four at a time: this runs over every pixel of every frame.
v128_t ConvertRow(const std::uint32_t* in, std::uint32_t* out, int count) {
    const v128_t alpha = wasm_i32x4_splat(std::int32_t(0xFF000000u));
    v128_t difference = wasm_i32x4_splat(0);
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        const v128_t p = wasm_v128_load(in + x);
        const v128_t q = wasm_v128_or(wasm_i8x16_shuffle(p, p, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15), alpha);
        difference = wasm_v128_or(difference, wasm_v128_xor(q, wasm_v128_load(out + x)));
        wasm_v128_store(out + x, q);
    }
    std::uint32_t rest = 0;
    for (; x < count; x++) {
        const std::uint32_t p = in[x];
        const std::uint32_t q = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
        rest |= q ^ out[x];
        out[x] = q;
    }
    return wasm_v128_or(difference, wasm_i32x4_splat(std::int32_t(rest)));
}

}  // namespace

void ShowFrame(const std::uint32_t* pixels, int width, int height, int pitch) {
    if (!pixels || width <= 0 || height <= 0) return;
    // The frame as the canvas takes it, and the runs of tiles that changed since the one
    // before, as x, y, width, height: on the title two stars twinkle in a tick, and the
    // browser copies only what it is given.
    static std::vector<std::uint32_t> rgba;
    static std::vector<int> changed;
    static int shownWidth = 0;
    static int shownHeight = 0;
    const bool resized = width != shownWidth || height != shownHeight;
    if (resized) {
        rgba.assign(std::size_t(width) * std::size_t(height), 0);
        shownWidth = width;
        shownHeight = height;
    }
    changed.clear();
    // A band of tiles is read row by row, each row whole, as the memory lies.
    static std::vector<v128_t> differences;  // each tile's of the band
    const int tiles = (width + kShownTile - 1) / kShownTile;
    for (int top = 0; top < height; top += kShownTile) {
        const int rows = std::min(kShownTile, height - top);
        differences.assign(std::size_t(tiles), wasm_i32x4_splat(0));
        for (int y = top; y < top + rows; y++) {
            const std::uint32_t* in = pixels + std::ptrdiff_t(y) * pitch;
            std::uint32_t* out = rgba.data() + std::ptrdiff_t(y) * width;
            for (int tile = 0, left = 0; tile < tiles; tile++, left += kShownTile) {
                differences[std::size_t(tile)] = wasm_v128_or(
                    differences[std::size_t(tile)],
                    ConvertRow(in + left, out + left, std::min(kShownTile, width - left)));
            }
        }
        int runStart = -1;  // the left of the run of changed tiles going on, if one is
        for (int tile = 0, left = 0; tile < tiles; tile++, left += kShownTile) {
            const bool differs = wasm_v128_any_true(differences[std::size_t(tile)]);
            if (differs && runStart < 0) runStart = left;
            if (!differs && runStart >= 0) {
                changed.insert(changed.end(), {runStart, top, left - runStart, rows});
                runStart = -1;
            }
        }
        if (runStart >= 0) changed.insert(changed.end(), {runStart, top, width - runStart, rows});
    }
    js_show_frame(rgba.data(), width, height, changed.data(), int(changed.size() / 4));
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
    // The page copies at once the frames a test asked for, so the picture is lent, not
    // copied: a megabyte a tick saved.
    if (pixels && width > 0 && height > 0) js_note_field_frame(pixels, width, height, pitch);
}

}  // namespace platform::web
