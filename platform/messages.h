// Window message codes, as the engine's event entry and the main window know them.
#pragma once

#include "platform/win_types.h"

#if !SKYRAID_WIN32_FROM_SYSTEM

constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_QUERYDRAGICON = 0x0037;
constexpr UINT WM_ICONERASEBKGND = 0x0027;
constexpr UINT WM_SETICON = 0x0080;
constexpr UINT WM_INPUT_DEVICE_CHANGE = 0x00FE;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_INITMENUPOPUP = 0x0117;

// Key messages: the key's previous state in their flags (the high word of lParam).
constexpr UINT KF_REPEAT = 0x4000;

// An input device came (GIDC_ARRIVAL) or went (GIDC_REMOVAL): WM_INPUT_DEVICE_CHANGE.
constexpr WPARAM GIDC_ARRIVAL = 1;
constexpr WPARAM GIDC_REMOVAL = 2;

// System commands (WM_SYSCOMMAND); the lowest four bits are the system's own.
constexpr UINT SC_CLOSE = 0xF060;

// Command ids of a dialog's OK and Cancel (WM_COMMAND).
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

constexpr WORD LOWORD(std::uintptr_t v) { return WORD(v & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t v) { return WORD((v >> 16) & 0xFFFF); }
constexpr LPARAM MAKELPARAM(WORD low, WORD high) { return LPARAM(DWORD(low) | (DWORD(high) << 16)); }

#endif  // !SKYRAID_WIN32_FROM_SYSTEM
