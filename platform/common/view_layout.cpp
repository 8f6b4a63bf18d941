#include "platform/common/view_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {
namespace {

// Division rounding toward minus infinity: a point left of the picture maps left of it.
long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

int Centre(int inner, int outer) { return inner <= outer ? (outer - inner) / 2 : 0; }

}  // namespace

int LargestWholeFactor(PixelSize picture, PixelSize area) {
    if (picture.w <= 0 || picture.h <= 0) return 1;
    return std::max(1, std::min(area.w / picture.w, area.h / picture.h));
}

int SteppedFactor(int whole, bool between, int step, int largest) {
    const int stepped = step < 0 && between ? whole : whole + step;
    return std::clamp(stepped, 1, std::max(1, largest));
}

PixelRect PlacePicture(PixelSize picture, PixelSize area, bool fit, int cap) {
    int w, h;
    if (fit && picture.w > 0 && picture.h > 0 && area.w > 0 && area.h > 0) {
        // The side that limits the scale fills the area exactly; the other is rounded.
        if (std::int64_t(area.w) * picture.h <= std::int64_t(area.h) * picture.w) {
            w = area.w;
            h = int(std::llround(double(area.w) * picture.h / picture.w));
        } else {
            h = area.h;
            w = int(std::llround(double(area.h) * picture.w / picture.h));
        }
    } else {
        int factor = LargestWholeFactor(picture, area);
        if (cap > 0) factor = std::min(factor, cap);
        w = picture.w * factor;
        h = picture.h * factor;
    }
    return {Centre(w, area.w), Centre(h, area.h), w, h};
}

int FactorAfterDpiChange(int factor, int oldDpi, int newDpi, int largest) {
    if (oldDpi <= 0 || newDpi <= 0) return std::clamp(factor, 1, std::max(1, largest));
    // Halves round up: 1x at 96 DPI is 2x at 144.
    const int wanted = int((2LL * factor * newDpi + oldDpi) / (2LL * oldDpi));
    return std::clamp(wanted, 1, std::max(1, largest));
}

void WindowPointToPicture(PixelRect placement, PixelSize picture, PixelSize window, PixelSize area, int x,
                          int y, int* px, int* py) {
    // The middle of the point, in the drawing area's pixels.
    const long long ax = window.w > 0 ? FloorDiv((2LL * x + 1) * area.w, 2LL * window.w) : x;
    const long long ay = window.h > 0 ? FloorDiv((2LL * y + 1) * area.h, 2LL * window.h) : y;
    *px = placement.w > 0 ? int(FloorDiv((ax - placement.x) * picture.w, placement.w)) : 0;
    *py = placement.h > 0 ? int(FloorDiv((ay - placement.y) * picture.h, placement.h)) : 0;
}

}  // namespace platform
