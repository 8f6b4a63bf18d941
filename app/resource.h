// The numbers of the program's resources and commands.
#pragma once

#include "platform/win_types.h"

constexpr UINT IDD_ABOUTBOX = 100;             // the About box
constexpr UINT IDS_ABOUTBOX = 101;             // the system menu's About entry
constexpr UINT IDD_SKYRAID_DIALOG = 102;       // the main window
constexpr UINT IDP_DISPLAY_INIT_FAILED = 103;  // the start-up failure message
constexpr UINT IDD_HIGHSCORES = 105;           // the table of high scores
constexpr UINT IDR_MAINFRAME = 128;            // the icon
constexpr UINT IDR_MENU = 144;                 // the menu bar

constexpr UINT ID_START = 32773;  // the game menu's Start / Continue command
constexpr UINT ID_ABOUT = 32775;  // the About menu's command
constexpr UINT ID_HIGHSCORES = 32776;  // the game menu's 最高分... command

// The high-score table's 观看 buttons, one a row.
constexpr UINT IDC_WATCH_FIRST = 1001;

// The About entry of the system menu. The system keeps the lowest four bits of a
// system command for itself, so 16 to 31 all mean this entry.
constexpr UINT IDM_ABOUTBOX = 0x0010;
