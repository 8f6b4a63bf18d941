// The dialogs, the menu and the strings of the program, registered before main runs.
#include "app/resource.h"
#include "platform/messages.h"
#include "platform/templates.h"

namespace {

// The About box, 170 × 94 dialog units.
const DialogItemTemplate kAboutItems[] = {
    {ControlClass::Static, IDC_STATIC, 14, 14, 20, 20, SS_ICON, nullptr, IDR_MAINFRAME},
    {ControlClass::Static, IDC_STATIC, 42, 14, 114, 8, SS_LEFT | SS_NOPREFIX | WS_GROUP,
     "Skyraid V1.0 版", 0},
    {ControlClass::Static, IDC_STATIC, 42, 28, 114, 8, SS_LEFT | WS_GROUP, "制作：Skyraid 团队", 0},
    {ControlClass::Button, IDOK, 113, 73, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, "确定", 0},
    {ControlClass::Static, IDC_STATIC, 42, 42, 114, 8, SS_LEFT | WS_GROUP, "美术音乐：Skyraid 团队", 0},
    {ControlClass::Static, IDC_STATIC, 42, 56, 114, 8, SS_LEFT | WS_GROUP, "版权所有 Skyraid 团队", 0},
};
const DialogTemplate kAboutBox{
    IDD_ABOUTBOX, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS, 0,
    0, 0, 170, 94, 0, "关于 Skyraid", kAboutItems};

// The main window: its whole client area is the play field, 343 × 257 dialog units
// (600 × 450 pixels).
const DialogTemplate kMainWindow{
    IDD_SKYRAID_DIALOG,
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | DS_SETFONT |
        DS_FIXEDSYS,
    WS_EX_APPWINDOW, 0, 0, 343, 257, IDR_MENU, "Skyraid", {}};

const MenuItemTemplate kGameItems[] = {{"开始", ID_START}, {"最高分...", ID_HIGHSCORES}};
const MenuItemTemplate kAboutMenuItems[] = {{"关于Skyraid...", ID_ABOUT}};
const MenuPopupTemplate kMenuPopups[] = {{"游戏(&G)", kGameItems}, {"关于(&A)", kAboutMenuItems}};
const MenuTemplate kMenu{IDR_MENU, kMenuPopups};

const bool kRegistered =
    platform::RegisterDialogTemplate(kAboutBox) && platform::RegisterDialogTemplate(kMainWindow) &&
    platform::RegisterMenuTemplate(kMenu) && platform::RegisterString(IDS_ABOUTBOX, "关于 Skyraid(&A)...") &&
    // There are no sockets to start here; what can fail at start-up is the display.
    platform::RegisterString(IDP_DISPLAY_INIT_FAILED, "图形显示初始化失败。");

}  // namespace
