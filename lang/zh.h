// The program's texts in Simplified Chinese, its own language: one line a text, UTF-8.
// Each name has its English line in lang/en.h; the resource script (app/skyraid.rc), the
// templates of the other builds (app/resources.cpp) and the code (UI_TEXT(NAME), from
// lang/texts.h) all take their texts from these two files. A "&" marks the menu letter.
// Read by the resource compiler too: plain #define lines only.
#pragma once

// The menu bar, the game menu's command and the system menu.
#define ZH_GAME_MENU "游戏(&G)"
#define ZH_START "开始"
#define ZH_PLAYING "游戏中..."
#define ZH_CONTINUE "继续"
#define ZH_HIGH_SCORES_ITEM "最高分..."
#define ZH_ABOUT_MENU "关于(&A)"
#define ZH_ABOUT_ITEM "关于Skyraid..."
#define ZH_ABOUT_SYSTEM_ITEM "关于 Skyraid(&A)..."
#define ZH_CLOSE_ITEM "关闭(&C)"

// The About box.
#define ZH_ABOUT_CAPTION "关于 Skyraid"
#define ZH_ABOUT_VERSION "Skyraid V1.0 版"
#define ZH_ABOUT_MADE_BY "制作：Skyraid 团队"
#define ZH_ABOUT_ART "美术音乐：Skyraid 团队"
#define ZH_ABOUT_COPYRIGHT "版权所有 Skyraid 团队"
#define ZH_OK "确定"

// The table of high scores. The header's columns line up over the rows'.
#define ZH_HIGH_SCORES_CAPTION "最高分"
#define ZH_HIGH_SCORES_RANK "名次"
#define ZH_HIGH_SCORES_SCORE "分数"
#define ZH_HIGH_SCORES_DATE "日期"
#define ZH_HIGH_SCORES_TIME "时长"
#define ZH_HIGH_SCORES_EMPTY "还没有记录：打完一局就有了。"
#define ZH_CLOSE "关闭"
#define ZH_WATCH "观看"

// The banner over a held pause, and why it is held.
#define ZH_PAUSED "暂停"
#define ZH_FOCUS_LOST "回到这个窗口即继续"
#define ZH_GAMEPAD_GONE "手柄已断开"

// Under the game-over picture; the game draws it in code page 936 (game/frame_cycle.cpp).
#define ZH_GAME_OVER_PROMPT "请按 空格键 继续游戏..."

// Watching a recording: the window's caption ("Skyraid — 观看 2026-12-17 05:03, 第 2 局,
// 80 分"), the banner while the earlier games play unseen and the one at the end.
#define ZH_VIEWER_CAPTION "Skyraid — 观看"
#define ZH_VIEWER_GAME "第 %d 局"
#define ZH_VIEWER_SCORE "%d 分"
#define ZH_VIEWER_SKIP "快进"
#define ZH_VIEWER_SKIP_LINE "第 %d 局之前的不显示"
#define ZH_VIEWER_END "结束"
#define ZH_VIEWER_VERIFIED "已核对：与记录完全一致"
#define ZH_VIEWER_MISMATCH "与记录不符"
#define ZH_VIEWER_INCOMPLETE "记录到此中断"

// When the program cannot start.
#define ZH_DISPLAY_FAILED "图形显示初始化失败。"

// The page: below the field, what was wrong with its address (scale=abc, replay=NAME…),
// and over the field, that the program has ended.
#define ZH_ADDRESS_BAD_VALUE "网址中的 %s 无效，已按默认设置运行。"
#define ZH_ADDRESS_UNKNOWN "网址中的 %s 不是 Skyraid 的选项，已略去。"
#define ZH_ADDRESS_NO_RECORDING "网址中没有指明要观看的记录。"
#define ZH_ADDRESS_MISSING_RECORDING "没有名为 %s 的记录可观看。"
#define ZH_ADDRESS_BAD_RECORDING "记录 %s 无法观看：它不是 Skyraid 的记录，或已损坏。"
#define ZH_PAGE_ENDED "Skyraid 已结束"
#define ZH_PAGE_AGAIN "按任意键或点击鼠标，重新开始"

// The hall of fame: the game menu's item, the name dialog, each game's state in the table
// of high scores, and what 名人堂... says when no hall is set.
#define ZH_HALL_ITEM "名人堂..."
#define ZH_HALL_NAME_CAPTION "名人堂"
#define ZH_HALL_NAME_FIRST "你在名人堂上的名字："
#define ZH_HALL_NAME_TAKEN "%s 已经有人用了，请换一个："
#define ZH_HALL_NAME_NOT_ALLOWED "这个名字不行（%s），请换一个："
#define ZH_HALL_NAME_UNREACHABLE "连不上名人堂（%s）。Enter 再试一次："
#define ZH_HALL_NAME_SENDING "正在登记..."
#define ZH_HALL_NAME_HINT "打字，或 ↑↓ 换字、←→ 移动；Enter 确定，Esc 以后再说"
// The letters ↑ and ↓ go through, in order; the first is a blank.
#define ZH_HALL_NAME_LETTERS " ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_"
#define ZH_HIGH_SCORES_HALL "名人堂"
#define ZH_HALL_QUEUED "待发送"
#define ZH_HALL_SENT "已发送"
#define ZH_HALL_ACCEPTED "✓"
#define ZH_HALL_RANK "✓ 第 %d 名"
#define ZH_HALL_REFUSED "未通过：%s"
#define ZH_HALL_OFF "名人堂没有打开。要参加，在 settings.ini 里写上 hall_of_fame = 名人堂的网址。"
