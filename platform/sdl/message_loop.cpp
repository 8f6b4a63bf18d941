// The message loop: SDL events, in the window's own terms, to the windows they belong
// to, then the timer ticks due.
#include <algorithm>
#include <optional>

#include "platform/common/timer_queue.h"
#include "platform/keyboard.h"
#include "platform/sdl/gamepad.h"
#include "platform/sdl/sdl_window.h"

namespace platform {
namespace {

// Set by SDL_QUIT and not cleared again, so each later PumpMessages returns after its first event
// at the latest.
bool g_quitRequested = false;

// The virtual-key code of an SDL key; 0 for one no window takes.
int VirtualKeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return VK_RETURN;
        case SDLK_SPACE: return VK_SPACE;
        case SDLK_LEFT: return VK_LEFT;
        case SDLK_RIGHT: return VK_RIGHT;
        case SDLK_UP: return VK_UP;
        case SDLK_DOWN: return VK_DOWN;
        case SDLK_PAUSE: return VK_PAUSE;
        case SDLK_TAB: return VK_TAB;
        case SDLK_ESCAPE: return VK_ESCAPE;
        case SDLK_APPLICATION: return VK_APPS;
        case SDLK_F4: return VK_F4;
        case SDLK_F10: return VK_F10;
        case SDLK_F11: return VK_F11;
        case SDLK_PLUS:
        case SDLK_EQUALS: return VK_OEM_PLUS;  // + is Shift and = on most keyboards
        case SDLK_MINUS: return VK_OEM_MINUS;
        case SDLK_KP_PLUS: return VK_ADD;
        case SDLK_KP_MINUS: return VK_SUBTRACT;
        default: break;
    }
    // SDL's letter keycodes are lower-case ASCII and virtual-key codes upper-case, so the distance
    // from a is carried over: SDLK_c gives 'A' + 2, 'C'. Shift plays no part; it travels in the
    // modifiers.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + int(key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + int(key - SDLK_0);
    return 0;
}

// Each KMOD mask covers the left and the right key, so the two are not told apart.
int ModifiersOf(Uint16 mod) {
    return ((mod & KMOD_SHIFT) ? kShiftKey : 0) | ((mod & KMOD_CTRL) ? kCtrlKey : 0) |
           ((mod & KMOD_ALT) ? kAltKey : 0);
}

}  // namespace

void DialogWindow::Native::OnEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_EXPOSED: window.OnExposed(); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: window.OnResized(); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: window.OnFocusGained(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: window.OnFocusLost(); break;
                case SDL_WINDOWEVENT_CLOSE: window.OnCloseAsked(); break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
            // Keys that map to 0 stop here and never reach the window.
            if (const int key = VirtualKeyOf(event.key.keysym.sym)) {
                window.OnKeyDown(key, ModifiersOf(event.key.keysym.mod), event.key.repeat != 0);
            }
            break;
        case SDL_KEYUP:
            if (const int key = VirtualKeyOf(event.key.keysym.sym)) window.OnKeyUp(key);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL reports the mouse in window coordinates, while the window's handlers work in
            // canvas pixels, which scaling can make different.
            const SDL_Point at = presenter.ToCanvas(event.button.x, event.button.y);
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (event.button.button == SDL_BUTTON_LEFT) window.OnMouseButton({at.x, at.y}, MouseButton::Left, down);
            if (event.button.button == SDL_BUTTON_RIGHT) window.OnMouseButton({at.x, at.y}, MouseButton::Right, down);
            break;
        }
        case SDL_MOUSEMOTION: {
            const SDL_Point at = presenter.ToCanvas(event.motion.x, event.motion.y);
            window.OnMouseMotion({at.x, at.y});
            break;
        }
        default: break;
    }
}

// The clock PumpMessages compares deadlines with, in milliseconds; times set from another clock
// would not fit it.
std::uint64_t WindowClock() { return SDL_GetTicks64(); }

DialogWindow* WindowOfEvent(const SDL_Event& event) {
    Uint32 id = 0;
    switch (event.type) {
        case SDL_WINDOWEVENT: id = event.window.windowID; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: id = event.key.windowID; break;
        case SDL_MOUSEMOTION: id = event.motion.windowID; break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: id = event.button.windowID; break;
        default: return nullptr;
    }
    // An event can still be queued when its window is already destroyed; the lookup by id then
    // gives null and the event finds no window. The DialogWindow itself is the pointer
    // CreateNative stored under kWindowDataKey.
    SDL_Window* window = SDL_GetWindowFromID(id);
    return window ? static_cast<DialogWindow*>(SDL_GetWindowData(window, kWindowDataKey)) : nullptr;
}

// A window's own events are tried before the gamepad's; an event that is neither is dropped.
void DispatchEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        g_quitRequested = true;
    } else if (DialogWindow* window = WindowOfEvent(event)) {
        window->GetNative().OnEvent(event);
    } else if (IsGamepadEvent(event)) {
        OnGamepadEvent(event);
    }
}

// Runs one round: waits until an event or the next deadline, empties the event queue, then sends
// the ticks due. It can return with done() still false, so the caller has to loop.
void PumpMessages(const std::function<bool()>& done) {
    const std::uint64_t now = SDL_GetTicks64();
    std::optional<std::uint64_t> next = Timers().NextDeadline();
    // Test pads are read from their file, not heard of: the wait is no longer than a poll.
    static std::uint64_t s_nextPadPoll = 0;
    // Starts at 0, so the first call polls at once. As long as PollTestPads has only returned
    // false it stays 0, adding no deadline and letting a quiet program sleep.
    if (now >= s_nextPadPoll && PollTestPads()) s_nextPadPoll = now + kTestPadsPollMs;
    // The earlier time wins: with a timer at 5000 and a poll at 4200 the wait ends at 4200. With
    // no timer the poll alone sets it.
    if (s_nextPadPoll > 0) next = std::min(next.value_or(s_nextPadPoll), s_nextPadPoll);
    SDL_Event event;
    bool have;
    if (!next) {
        // With nothing scheduled only an event can bring work, so this blocks without a limit.
        have = SDL_WaitEvent(&event) == 1;
    } else if (*next <= now) {
        have = SDL_PollEvent(&event) == 1;
    } else {
        // The cap keeps the wait within an int. A deadline 100000 ms away wakes the loop after
        // 60000 with that timer not yet due, and the next call waits for the rest.
        have = SDL_WaitEventTimeout(&event, int(std::min<std::uint64_t>(*next - now, 60000))) == 1;
    }
    while (have) {
        DispatchEvent(event);
        // Checked after each event, because its handler may have ended what the caller waits for.
        // Events left over stay in SDL's queue for the next call, and this round sends no ticks.
        if (done() || g_quitRequested) return;
        have = SDL_PollEvent(&event) == 1;
    }
    // The time is read again, since the value from the start is stale after the wait and would
    // miss the timer waited for.
    SendDueTicks(SDL_GetTicks64(), [&done] { return done() || g_quitRequested; });
}

bool QuitRequested() { return g_quitRequested; }

}  // namespace platform
