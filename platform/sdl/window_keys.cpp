// The keyboard in a window: the game's keys, the menus' keys, the dialog manager's rules.
#include "platform/keyboard.h"
#include "platform/sdl/sdl_window.h"

namespace platform {
namespace {

// The keys the game polls, by the virtual-key codes it asks for.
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
        default: break;
    }
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + int(key - SDLK_a);  // 'S', the magic key
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + int(key - SDLK_0);
    return 0;
}

char LetterOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return char('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return char('0' + (key - SDLK_0));
    return 0;
}

}  // namespace

void DialogWindow::OnKeyDown(const SDL_KeyboardEvent& event) {
    if (!m_bEnabled) {
        // A key that reaches a window under a modal dialog: Esc closes the dialog.
        DialogWindow* modal = Innermost();
        if (modal && modal != this && event.keysym.sym == SDLK_ESCAPE && !event.repeat) {
            modal->Send(WM_COMMAND, WPARAM(IDCANCEL));
        }
        return;
    }
    const SDL_Keycode key = event.keysym.sym;
    const Uint16 modifiers = event.keysym.mod;
    if (!event.repeat && OnViewKey(key, modifiers)) return;
    if (m_menuView.IsOpen()) {
        OnMenuKey(key, modifiers);
        return;
    }
    if (modifiers & KMOD_ALT) {
        if (key == SDLK_F4) {
            Send(WM_SYSCOMMAND, SC_CLOSE);
            return;
        }
        if (key == SDLK_SPACE) {
            OpenSystemMenu(0, m_menuView.BarHeight(), true);
            return;
        }
        if (const char letter = LetterOf(key)) {
            const int index = m_menuView.BarIndexOfMnemonic(letter);
            if (index >= 0) {
                OpenBarMenu(index, true);
                return;
            }
        }
    }
    if (key == SDLK_F10 && !(modifiers & KMOD_SHIFT) && m_menuView.BarCount() > 0) {
        OpenBarMenu(0, true);
        return;
    }
    if ((key == SDLK_F10 && (modifiers & KMOD_SHIFT)) || key == SDLK_APPLICATION) {
        OpenSystemMenu(0, m_menuView.BarHeight(), true);
        return;
    }
    if (int vk = VirtualKeyOf(key)) {
        SetKeyDown(vk, true);
        Send(WM_KEYDOWN, WPARAM(vk), MAKELPARAM(1, event.repeat ? KF_REPEAT : 0));
    }
    // What the dialog manager makes of keys: Tab, Shift+Tab and the arrows move the
    // focus among the buttons, Enter and Space press the focused one (the default button
    // when none has the focus), Esc is Cancel.
    if (key == SDLK_TAB) {
        MoveFocus((modifiers & KMOD_SHIFT) ? -1 : +1);
    } else if (key == SDLK_UP || key == SDLK_LEFT || key == SDLK_DOWN || key == SDLK_RIGHT) {
        MoveFocus(key == SDLK_UP || key == SDLK_LEFT ? -1 : +1);
    }
    if (event.repeat) return;
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER || (key == SDLK_SPACE && m_nFocus >= 0)) {
        Send(WM_COMMAND, WPARAM(FocusedCommand()));
    } else if (key == SDLK_ESCAPE) {
        Send(WM_COMMAND, WPARAM(IDCANCEL));
    }
}

void DialogWindow::OnKeyUp(const SDL_KeyboardEvent& event) {
    // Releases always count, so that no key is left down.
    if (int vk = VirtualKeyOf(event.keysym.sym)) {
        SetKeyDown(vk, false);
        Send(WM_KEYUP, WPARAM(vk), MAKELPARAM(1, KF_REPEAT));
    }
}

void DialogWindow::OnMenuKey(SDL_Keycode key, Uint16 modifiers) {
    const int barIndex = m_menuView.OpenBarIndex();
    switch (key) {
        case SDLK_ESCAPE: CloseMenu(); return;
        case SDLK_UP: m_menuView.MoveHighlight(-1); break;
        case SDLK_DOWN: m_menuView.MoveHighlight(+1); break;
        case SDLK_LEFT:
        case SDLK_RIGHT:
            if (barIndex >= 0) {
                const int count = m_menuView.BarCount();
                const int step = key == SDLK_LEFT ? -1 : +1;
                OpenBarMenu(((barIndex + step) % count + count) % count, true);
                return;
            }
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            if (m_menuView.Highlight() >= 0) ChooseMenuItem(m_menuView.Highlight());
            return;
        case SDLK_F10:
            CloseMenu();
            return;
        default:
            if (const char letter = LetterOf(key)) {
                if (modifiers & KMOD_ALT) {
                    const int index = m_menuView.BarIndexOfMnemonic(letter);
                    if (index >= 0) OpenBarMenu(index, true);
                    return;
                }
                const int item = m_menuView.ItemOfMnemonic(letter);
                if (item >= 0) ChooseMenuItem(item);
                return;
            }
            if (key == SDLK_F4 && (modifiers & KMOD_ALT)) {
                CloseMenu();
                Send(WM_SYSCOMMAND, SC_CLOSE);
                return;
            }
            break;
    }
    Present();
}

}  // namespace platform
