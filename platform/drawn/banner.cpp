#include "platform/common/banner.h"

#include "platform/common/gdi_objects.h"

namespace platform {
namespace {

constexpr Pixel kWhite = PixelOf(255, 255, 255);
constexpr Pixel kShadow = PixelOf(0, 0, 0);

// `text` with a shadow one of its pixels down and right of it.
void DrawShadowed(const Pixels& target, int x, int y, const std::string& text, int scale) {
    DrawUtf8Text(target, x + scale, y + scale, text.c_str(), int(text.size()), kShadow, scale);
    DrawUtf8Text(target, x, y, text.c_str(), int(text.size()), kWhite, scale);
}

}  // namespace

void DrawBanner(const Pixels& target, int width, const std::string& word, const std::string& detail) {
    const int wordWidth = MeasureUtf8Text(word.c_str(), int(word.size())) * kBannerScale;
    const int wordHeight = TextLineHeight() * kBannerScale;
    const int x = (width - wordWidth) / 2;
    const int y = kBannerTop;
    DrawShadowed(target, x, y, word, kBannerScale);
    if (detail.empty()) return;
    const int lineX = (width - MeasureUtf8Text(detail.c_str(), int(detail.size()))) / 2;
    DrawShadowed(target, lineX, y + wordHeight + kBannerScale * 2, detail, 1);
}

}  // namespace platform
