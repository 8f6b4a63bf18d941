// Dialog templates, menus and strings: the program's resources that are data rather
// than pictures. The program registers its own before main runs, as it does with its
// pictures; texts are UTF-8.
#pragma once

#include <span>
#include <string_view>

#include "platform/language.h"
#include "platform/win_types.h"

// The window styles the platform looks at; the others are kept for the record.
#if !SKYRAID_WIN32_FROM_SYSTEM
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;  // the window can be resized
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;
constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD DS_MODALFRAME = 0x0080;
constexpr DWORD DS_FIXEDSYS = 0x0008;
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_RIGHT = 0x0002;
constexpr DWORD SS_ICON = 0x0003;
constexpr DWORD SS_NOPREFIX = 0x0080;  // "&" is shown, not taken as a mnemonic
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
#endif  // !SKYRAID_WIN32_FROM_SYSTEM

constexpr int IDC_STATIC = -1;

enum class ControlClass { Static, Button };

// One control; position and size in dialog units.
struct DialogItemTemplate {
    ControlClass controlClass;
    int id;
    short x, y, cx, cy;
    DWORD style;
    const char* text;
    UINT icon;  // the icon resource of an SS_ICON static
};

// A dialog; its size, in dialog units, is that of its client area. One dialog unit is
// a quarter of the font's average character width across, an eighth of its height
// down: with the program's font, 7 × 14 pixels a character.
struct DialogTemplate {
    UINT id;
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;
    UINT menu;  // menu resource of the menu bar, 0 for none
    const char* caption;
    std::span<const DialogItemTemplate> items;
};

// A menu bar: drop-downs of command items. An item with no text is a separator.
struct MenuItemTemplate {
    const char* text;
    UINT id;
};
struct MenuPopupTemplate {
    const char* text;
    std::span<const MenuItemTemplate> items;
};
struct MenuTemplate {
    UINT id;
    std::span<const MenuPopupTemplate> popups;
};

// String resource `id` copied into `buffer` (UTF-8, cut at a character boundary to
// fit); its length in bytes, 0 when there is no such string. Windows' LoadStringA
// gives the text in the ANSI code page instead.
int LoadStringUtf8(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax);

namespace platform {

// Dialog units to pixels, rounded to the nearest pixel.
constexpr int kBaseUnitX = 7;
constexpr int kBaseUnitY = 14;
constexpr int DialogUnitsToPixelsX(int units) { return (units * kBaseUnitX * 2 + 4) / 8; }
constexpr int DialogUnitsToPixelsY(int units) { return (units * kBaseUnitY * 2 + 8) / 16; }

// Called before main runs. Always true. The templates must outlive the program. A
// resource registered in several languages is found in UiLanguage(), else in Neutral,
// else in the first one registered, as the resource script's LANGUAGE blocks are.
bool RegisterDialogTemplate(const DialogTemplate& dialog, Language language = Language::Neutral);
bool RegisterMenuTemplate(const MenuTemplate& menu, Language language = Language::Neutral);
bool RegisterString(UINT id, const char* text, Language language = Language::Neutral);

const DialogTemplate* FindDialogTemplate(UINT id);
const MenuTemplate* FindMenuTemplate(UINT id);
// The registered string `id`, or null.
const char* FindString(UINT id);

// The dialog manager's keyboard focus among a template's controls: the index of the
// control that takes it after `from` when the focus moves `step` (+1 for Tab and the
// arrows down and right, -1 for Shift+Tab and up and left), round in template order
// over the buttons marked WS_TABSTOP; `from` itself when there is no other, -1 when
// there is none at all. With `from` -1, the first (or last) one.
int NextTabStop(std::span<const DialogItemTemplate> items, int from, int step);
// Where the focus starts: the default push button, else the first tab stop; -1 for none.
int FirstFocus(std::span<const DialogItemTemplate> items);

// Copies UTF-8 `text` into `buffer`, cut at a character boundary to fit; the length
// copied, in bytes.
int CopyUtf8(std::string_view text, LPSTR buffer, int bufferMax);

}  // namespace platform
