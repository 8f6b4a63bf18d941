// A window's picture on the screen. The window draws itself at its own size into a
// canvas; Present copies the canvas to a streaming texture, which SDL's renderer scales
// into the window with nearest-neighbour pixels (on the GPU where there is one, in SDL's
// software renderer elsewhere), black around it. Presenting allocates nothing.
// Only platform/sdl/ sees this header (it includes SDL).
#pragma once

#include <SDL.h>

#include "platform/common/pixels.h"
#include "platform/common/view_layout.h"

namespace platform {

class SdlPresenter {
public:
    SdlPresenter() = default;
    ~SdlPresenter() { Destroy(); }
    SdlPresenter(const SdlPresenter&) = delete;
    SdlPresenter& operator=(const SdlPresenter&) = delete;

    // The renderer, texture and canvas for a picture of `size` in `window`. False, with
    // SDL's reason in SDL_GetError, when they cannot be made.
    bool Create(SDL_Window* window, PixelSize size);
    // Lets go of the renderer, before its window goes.
    void Destroy();

    // What the window draws into, at its own size.
    const Pixels& Canvas() const { return m_canvas.View(); }
    PixelSize PictureSize() const { return {m_canvas.Width(), m_canvas.Height()}; }
    // Whole factors no larger than `cap` (0: as large as fits), or any factor (`fit`).
    void SetScaling(bool fit, int cap) {
        m_bFit = fit;
        m_nCap = cap;
    }

    void Present();

    // The window's drawing area in pixels, which HiDPI screens make larger than its size
    // in points.
    PixelSize OutputSize() const;
    // Drawing-area pixels to a window point (1 but on HiDPI screens).
    double PixelsPerPoint() const;
    // Where the picture lies in the drawing area, as the window is now.
    PixelRect Placement() const;
    // The whole factor the picture shows at (rounded down when fitted).
    int Factor() const;
    // The canvas pixel under a point of the window, as SDL's mouse events give it. Points
    // beside the picture give pixels outside the canvas.
    SDL_Point ToCanvas(int x, int y) const;

private:
    SDL_Window* m_pWindow = nullptr;
    SDL_Renderer* m_pRenderer = nullptr;
    SDL_Texture* m_pTexture = nullptr;
    OwnedPixels m_canvas;
    bool m_bFit = false;
    int m_nCap = 0;
};

}  // namespace platform
