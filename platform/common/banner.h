// A word drawn big over the middle of the field, with a line of text below it: how the
// window shows why the game stands still. 
#pragma once

#include <string>

#include "platform/common/pixels.h"

namespace platform {

// Each pixel of the word's glyphs becomes a square this many pixels wide.
constexpr int kBannerScale = 3;

// Draws `word` (UTF-8) in white, kBannerScale times the text's size with a black shadow,
// centred on the field (the top-left `width` × `height` of `target`), and `detail` in
// the text's own size just below it.
void DrawBanner(const Pixels& target, int width, int height, const std::string& word,
                const std::string& detail);

}  // namespace platform
