// The desktop's font as SDL2_ttf renders it: Unifont at 16 pixels, bold, each glyph solid
// into a one-bit mask. The desktop draws with it at run time (glyphs.cpp); the browser
// build renders its table with it on the build machine (make_glyph_table.cpp), so that a
// text is the same pixels in both. Only platform/sdl/ sees this header (it includes SDL).
#pragma once

#include <SDL_ttf.h>

#include "platform/common/glyphs.h"

namespace platform {

constexpr int kFontSize = 16;

// The font at `path`, ready to render (the font library started if need be); null, with
// SDL2_ttf's reason in TTF_GetError, when it cannot be opened.
TTF_Font* OpenGlyphFont(const char* path);
GlyphMask RenderGlyph(TTF_Font* font, char32_t codepoint);

}  // namespace platform
