// The drawn window's share of showing a frame, on the headless backend (whose screen
// costs nothing): a window shaped like the main one, its field and menu bar, each frame
// drawn through GetDC and ReleaseDC as the game draws it, with and without the game's
// whole-field BitBlt. What SDL and the page then do with the canvas is not in it
// (tools/measure_timing.sh times SDL's).
#include <benchmark/benchmark.h>

#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/templates.h"
#include "tests/support/first_tick_dialog.h"

namespace {

constexpr UINT kFieldTemplate = 9300;
constexpr UINT kFieldMenu = 9301;
const MenuItemTemplate kGameItems[] = {{"&Start", 9310}, {"&High scores", 9311}};
const MenuItemTemplate kHelpItems[] = {{"&About", 9312}};
const MenuPopupTemplate kFieldPopups[] = {{"&Game", kGameItems}, {"&Help", kHelpItems}};
const MenuTemplate kFieldMenuTemplate{kFieldMenu, kFieldPopups};
// The main window's size: a field of 600 × 450 pixels.
const DialogTemplate kField{
    kFieldTemplate, WS_POPUP | WS_CAPTION, 0, 0, 0, 343, 257, kFieldMenu, "field", {}};
const bool kFieldRegistered =
    platform::RegisterMenuTemplate(kFieldMenuTemplate) && platform::RegisterDialogTemplate(kField);

// Frames for as long as the benchmark asks, through GetDC and ReleaseDC; `blit`: each
// with the game's BitBlt of the field first.
void ShowFrames(PlatformWindow& window, benchmark::State& state, bool blit) {
    HDC screen = GetDC(&window);
    HDC offscreen = CreateCompatibleDC(screen);
    HBITMAP field = CreateCompatibleBitmap(screen, 600, 450);
    SelectObject(offscreen, field);
    ReleaseDC(&window, screen);
    for (auto _ : state) {
        HDC hdc = GetDC(&window);
        if (blit) BitBlt(hdc, 0, 0, 600, 450, offscreen, 0, 0, SRCCOPY);
        ReleaseDC(&window, hdc);
    }
    DeleteDC(offscreen);
    DeleteObject(field);
}

class CBenchApp : public CWinApp {};

void FrameShown(benchmark::State& state) {
    if (!kFieldRegistered || !AfxInitDisplay()) {
        state.SkipWithError("no window");
        return;
    }
    CBenchApp app;
    CFirstTickDlg dialog(kFieldTemplate, [&state](PlatformWindow& window) {
        ShowFrames(window, state, state.range(0) != 0);
    });
    if (dialog.DoModal() != 1) state.SkipWithError("the window did not run");
}
// 0: the window's part alone; 1: with the game's BitBlt of the field before it.
BENCHMARK(FrameShown)->ArgName("blit")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
