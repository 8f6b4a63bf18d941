// The message loop: SDL events to the windows they belong to, then the timer ticks due.
#include <algorithm>
#include <optional>

#include "platform/common/timer_queue.h"
#include "platform/dialog.h"
#include "platform/keyboard.h"
#include "platform/sdl/gamepad.h"
#include "platform/sdl/sdl_window.h"

namespace platform {
namespace {

bool g_quitRequested = false;

}  // namespace

void DialogWindow::OnEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT: OnWindowEvent(event.window); break;
        case SDL_KEYDOWN: OnKeyDown(event.key); break;
        case SDL_KEYUP: OnKeyUp(event.key); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: OnMouseButton(event.button); break;
        case SDL_MOUSEMOTION: OnMouseMotion(event.motion); break;
        default: break;
    }
}

void DialogWindow::OnWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_EXPOSED: Send(WM_PAINT); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The client area keeps its size; the picture is scaled to the new window.
            Send(WM_SIZE, 0, MAKELPARAM(WORD(m_client.Width()), WORD(m_client.Height())));
            Send(WM_PAINT);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Under a modal dialog the focus goes back to the dialog, as the system's
            // dialog manager does: the keys are the dialog's while it is open.
            if (!m_bEnabled) {
                if (DialogWindow* modal = Innermost(); modal && modal != this) modal->TakeFocus();
                break;
            }
            // Keys pressed while another window had the focus do not count here.
            ResetKeys();
            Send(WM_SETFOCUS);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            CloseMenu();
            // Key releases now go elsewhere: forget every key so that none sticks.
            ResetKeys();
            Send(WM_KILLFOCUS);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            if (m_bEnabled) Send(WM_SYSCOMMAND, SC_CLOSE);
            break;
        default: break;
    }
}

UINT_PTR DialogWindow::SetTimer(UINT_PTR id, UINT elapseMs) {
    Timers().Set(this, id, elapseMs, SDL_GetTicks64());
    return id ? id : 1;
}

BOOL DialogWindow::KillTimer(UINT_PTR id) { return Timers().Kill(this, id) ? TRUE : FALSE; }

LRESULT DialogWindow::Send(UINT message, WPARAM wParam, LPARAM lParam) {
    return m_pDialog->SendMessage(message, wParam, lParam);
}

void DispatchEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        g_quitRequested = true;
    } else if (IsGamepadEvent(event)) {
        OnGamepadEvent(event);
    } else if (DialogWindow* window = DialogWindow::FromEvent(event)) {
        window->OnEvent(event);
    }
}

void PumpMessages(const std::function<bool()>& done) {
    const std::uint64_t now = SDL_GetTicks64();
    const std::optional<std::uint64_t> next = Timers().NextDeadline();
    SDL_Event event;
    bool have;
    if (!next) {
        have = SDL_WaitEvent(&event) == 1;
    } else if (*next <= now) {
        have = SDL_PollEvent(&event) == 1;
    } else {
        have = SDL_WaitEventTimeout(&event, int(std::min<std::uint64_t>(*next - now, 60000))) == 1;
    }
    while (have) {
        DispatchEvent(event);
        if (done() || g_quitRequested) return;
        have = SDL_PollEvent(&event) == 1;
    }
    // Ticks go out once the queue is empty, as timer messages do on Windows.
    const std::uint64_t due = SDL_GetTicks64();
    while (!done() && !g_quitRequested) {
        const std::optional<TimerQueue::Tick> tick = Timers().PopDue(due);
        if (!tick) break;
        static_cast<DialogWindow*>(tick->window)->OnTimerTick(tick->id);
    }
}

bool QuitRequested() { return g_quitRequested; }

}  // namespace platform
