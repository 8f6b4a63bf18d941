// Plain boxes for the window furniture we draw ourselves: menus and dialog controls.
#pragma once

#include <SDL.h>

namespace platform {

inline void Fill(SDL_Surface* target, const SDL_Rect& rc, SDL_Color c) {
    SDL_FillRect(target, &rc, SDL_MapRGB(target->format, c.r, c.g, c.b));
}

// A one-pixel outline just inside `rc`.
inline void Frame(SDL_Surface* target, const SDL_Rect& rc, SDL_Color c) {
    Fill(target, {rc.x, rc.y, rc.w, 1}, c);
    Fill(target, {rc.x, rc.y + rc.h - 1, rc.w, 1}, c);
    Fill(target, {rc.x, rc.y, 1, rc.h}, c);
    Fill(target, {rc.x + rc.w - 1, rc.y, 1, rc.h}, c);
}

// The dotted outline of the control with the keyboard focus: every other pixel, black.
inline void DrawFocusRect(SDL_Surface* target, const SDL_Rect& rc) {
    for (int x = rc.x; x < rc.x + rc.w; x += 2) {
        Fill(target, {x, rc.y, 1, 1}, {0, 0, 0, 255});
        Fill(target, {x, rc.y + rc.h - 1, 1, 1}, {0, 0, 0, 255});
    }
    for (int y = rc.y; y < rc.y + rc.h; y += 2) {
        Fill(target, {rc.x, y, 1, 1}, {0, 0, 0, 255});
        Fill(target, {rc.x + rc.w - 1, y, 1, 1}, {0, 0, 0, 255});
    }
}

}  // namespace platform
