/*
 * Draws a large word and an optional smaller line of detail into a picture, both as white text
 * over a black shadow. DrawBanner measures the two texts, gets their positions and shadow offsets
 * from PlaceBanner, and hands them to DrawShadowed.
 */
#include "platform/common/banner.h"

#include "platform/common/gdi_objects.h"

namespace platform {
namespace {

constexpr Pixel kWhite = PixelOf(255, 255, 255);
constexpr Pixel kShadow = PixelOf(0, 0, 0);

// `text` with a shadow `shadow` pixels down and right of it.
void DrawShadowed(const Pixels& target, Point at, int shadow, const std::string& text, int scale) {
    // The shadow goes first, so that the white text covers it where the two overlap.
    DrawUtf8Text(target, at.x + shadow, at.y + shadow, text.c_str(), int(text.size()), kShadow, scale);
    DrawUtf8Text(target, at.x, at.y, text.c_str(), int(text.size()), kWhite, scale);
}

}  // namespace

void DrawBanner(const Pixels& target, int width, const std::string& word, const std::string& detail) {
    const int wordWidth = MeasureUtf8Text(word.c_str(), int(word.size())) * kBannerScale;
    const int detailWidth = MeasureUtf8Text(detail.c_str(), int(detail.size()));
    const BannerPlaces places = PlaceBanner(width, wordWidth, detailWidth, TextLineHeight());
    DrawShadowed(target, places.word, places.wordShadow, word, kBannerScale);
    if (!detail.empty()) DrawShadowed(target, places.detail, places.detailShadow, detail, 1);
}

}  // namespace platform
