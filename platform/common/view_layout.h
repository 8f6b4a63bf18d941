// Where a picture goes in a window, and which of its pixels lies under a point of the
// window: the arithmetic of scaling, apart from any window system.
#pragma once

namespace platform {

struct PixelSize {
    int w = 0;
    int h = 0;
    bool operator==(const PixelSize&) const = default;
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const PixelRect&) const = default;
};

// The largest whole factor at which `picture` fits inside `area`; at least 1.
int LargestWholeFactor(PixelSize picture, PixelSize area);

// The whole factor that one step of Ctrl+Plus (+1) or Ctrl+Minus (-1) leads to, within 1
// and `largest`, from a picture shown at whole factor `whole`, or `between` it and the
// next (a fitted one): a step down from between goes to `whole` itself, not below it.
int SteppedFactor(int whole, bool between, int step, int largest);

// Where `picture` goes in a drawing area of `area` pixels: centred, at the largest whole
// factor that fits and is no more than `cap` (0: no cap); or, with `fit`, as large as
// fits at any factor, keeping its shape. A picture that does not fit even at 1x keeps
// its top-left corner in the area's, along the side where it does not fit.
PixelRect PlacePicture(PixelSize picture, PixelSize area, bool fit, int cap);

// The whole factor after the window moved from a monitor of `oldDpi` to one of
// `newDpi`: the picture keeps the size it had to the eye, rounded to the nearest whole
// factor, at least 1 and no more than `largest` (what the new monitor has room for).
int FactorAfterDpiChange(int factor, int oldDpi, int newDpi, int largest);

// The picture's pixel under point (x, y) of a window `window` points large whose drawing
// area is `area` pixels (more than its points on a HiDPI screen), with the picture at
// `placement`. Points beside the picture give pixels outside it (negative, or past its
// size).
void WindowPointToPicture(PixelRect placement, PixelSize picture, PixelSize window, PixelSize area, int x,
                          int y, int* px, int* py);

}  // namespace platform
