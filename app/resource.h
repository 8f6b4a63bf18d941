// The numbers of the program's resources and commands. Plain macros, so that the resource
// compiler reads the same numbers as the program.
#pragma once

#define IDD_ABOUTBOX 100             // the About box
#define IDS_ABOUTBOX 101             // the system menu's About entry
#define IDD_SKYRAID_DIALOG 102       // the main window
#define IDP_DISPLAY_INIT_FAILED 103  // the start-up failure message
#define IDR_MAINFRAME 128            // the icon
#define IDR_MENU 144                 // the menu bar

#define IDD_HIGHSCORES 105           // the table of high scores
#define IDD_HALL_NAME 106            // the hall of fame's name dialog

#define ID_START 32773        // the game menu's Start / Continue command
#define ID_ABOUT 32775        // the About menu's command
#define ID_HIGHSCORES 32776   // the game menu's 最高分... command
#define ID_HALL 32777         // the game menu's 名人堂... command

// The high-score table's 观看 buttons, one a row.
#define IDC_WATCH_FIRST 1001

// The name dialog's lines: why it asks, the name, how it goes.
#define IDC_HALL_PROMPT 1101
#define IDC_HALL_NAME 1102
#define IDC_HALL_STATUS 1103

// The About entry of the system menu. The system keeps the lowest four bits of a
// system command for itself, so 16 to 31 all mean this entry.
#define IDM_ABOUTBOX 0x0010
