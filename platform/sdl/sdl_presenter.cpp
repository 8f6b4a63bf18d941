#include "platform/sdl/sdl_presenter.h"

#include <algorithm>
#include <cstring>

#include "platform/common/pixels.h"

namespace platform {
namespace {

// Whether an OpenGL renderer draws through Mesa's software rasterisers (Xvfb, a machine
// with no GPU): there SDL's own software renderer costs less for the same pixels.
bool DrawsInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE)) return true;
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name) return false;
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (std::strstr(name, software)) return true;
    }
    return false;
}

SDL_Renderer* MakeRenderer(SDL_Window* window) {
    // A renderer named in SDL_RENDER_DRIVER is taken as it comes.
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (asked && *asked) return SDL_CreateRenderer(window, -1, 0);
    if (SDL_Renderer* gpu = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) {
        if (!DrawsInSoftware(gpu)) return gpu;
        SDL_DestroyRenderer(gpu);
    }
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

void SdlPresenter::Destroy() {
    if (m_pTexture) SDL_DestroyTexture(m_pTexture);
    if (m_pRenderer) SDL_DestroyRenderer(m_pRenderer);
    m_pTexture = nullptr;
    m_pRenderer = nullptr;
}

bool SdlPresenter::Create(SDL_Window* window, PixelSize size) {
    m_pWindow = window;
    m_pRenderer = MakeRenderer(window);
    if (!m_pRenderer) return false;
    m_canvas.Resize(size.w, size.h);
    m_pTexture = SDL_CreateTexture(m_pRenderer, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   m_canvas.Width(), m_canvas.Height());
    if (!m_pTexture) return false;
    // Opaque, and sharp: each pixel becomes a square of whole pixels.
    SDL_SetTextureBlendMode(m_pTexture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(m_pTexture, SDL_ScaleModeNearest);
    return true;
}

void SdlPresenter::Present() {
    const Pixels& canvas = m_canvas.View();
    SDL_UpdateTexture(m_pTexture, nullptr, canvas.data, int(canvas.pitch * sizeof(Pixel)));
    const PixelSize out = OutputSize();
    const PixelRect p = Placement();
    // Black around the picture: the bars only, not the whole window under it again.
    const SDL_Rect bars[] = {{0, 0, out.w, p.y},
                             {0, p.y + p.h, out.w, out.h - p.y - p.h},
                             {0, p.y, p.x, p.h},
                             {p.x + p.w, p.y, out.w - p.x - p.w, p.h}};
    SDL_SetRenderDrawColor(m_pRenderer, 0, 0, 0, 255);
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(m_pRenderer, &bar);
    }
    const SDL_Rect target{p.x, p.y, p.w, p.h};
    // Shrunk below 1x, square pixels would drop whole rows and columns: smoothed instead.
    SDL_SetTextureScaleMode(m_pTexture, p.w < canvas.width ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_RenderCopy(m_pRenderer, m_pTexture, nullptr, &target);
    SDL_RenderPresent(m_pRenderer);
}

PixelSize SdlPresenter::OutputSize() const {
    PixelSize out;
    if (SDL_GetRendererOutputSize(m_pRenderer, &out.w, &out.h) != 0) SDL_GetWindowSize(m_pWindow, &out.w, &out.h);
    return out;
}

double SdlPresenter::PixelsPerPoint() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_pWindow, &w, &h);
    return w > 0 ? double(OutputSize().w) / w : 1.0;
}

PixelRect SdlPresenter::Placement() const { return PlacePicture(PictureSize(), OutputSize(), m_bFit, m_nCap); }

int SdlPresenter::Factor() const { return std::max(1, Placement().w / std::max(1, m_canvas.Width())); }

SDL_Point SdlPresenter::ToCanvas(int x, int y) const {
    PixelSize window;
    SDL_GetWindowSize(m_pWindow, &window.w, &window.h);
    SDL_Point p;
    WindowPointToPicture(Placement(), PictureSize(), window, OutputSize(), x, y, &p.x, &p.y);
    return p;
}

}  // namespace platform
