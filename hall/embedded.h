// Files built into the program (embed.cmake writes their definitions).
#pragma once

extern const char* const kBoardHtml;
extern const char* const kBoardJs;
