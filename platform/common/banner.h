// A word drawn big at the top of the field, with a line of text below it: how the window
// shows why the game stands still. The top is the one place clear of every screen's own
// pictures and texts (the title from y 100 down, GAME OVER from 130, the HUD right of 505).
#pragma once

#include <string>

#include "platform/common/pixels.h"

namespace platform {

// Each pixel of the word's glyphs becomes a square this many pixels wide.
constexpr int kBannerScale = 3;
// The word's top; the detail line below it ends above y 100.
constexpr int kBannerTop = 16;

// Where the banner's texts stand on a field `fieldWidth` wide, whatever draws them.
struct BannerPlaces {
    Point word;        // the word's top-left
    Point detail;      // the detail line's
    int wordShadow;    // how far down and right of its text each shadow is
    int detailShadow;
};

// Each text centred, the word at kBannerTop and the detail line kBannerScale * 2 below
// the word's line; `wordWidth` is measured at the word's size, `lineHeight` is the
// text's own (the word's is kBannerScale times it).
BannerPlaces PlaceBanner(int fieldWidth, int wordWidth, int detailWidth, int lineHeight);

// Draws `word` (UTF-8) in white, kBannerScale times the text's size with a black shadow,
// centred across the field (the left `width` pixels of `target`), and `detail` in
// the text's own size just below it.
void DrawBanner(const Pixels& target, int width, const std::string& word,
                const std::string& detail);

}  // namespace platform
