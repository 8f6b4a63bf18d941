// The dialogs, the menu and the strings of the program, registered before main runs, in
// Chinese and in English; the texts come from lang/zh.h and lang/en.h. The resource
// script app/skyraid.rc says the same for Windows.
#include "app/resource.h"
#include "lang/en.h"
#include "lang/zh.h"
#include "platform/messages.h"
#include "platform/network.h"
#include "platform/templates.h"

namespace {

using platform::Language;

constexpr DWORD kAboutStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS;

// The About box, 170 × 94 dialog units.
const DialogItemTemplate kAboutItemsZh[] = {
    {ControlClass::Static, IDC_STATIC, 14, 14, 20, 20, SS_ICON, nullptr, IDR_MAINFRAME},
    {ControlClass::Static, IDC_STATIC, 42, 14, 114, 8, SS_LEFT | SS_NOPREFIX | WS_GROUP, ZH_ABOUT_VERSION, 0},
    {ControlClass::Static, IDC_STATIC, 42, 28, 114, 8, SS_LEFT | WS_GROUP, ZH_ABOUT_MADE_BY, 0},
    {ControlClass::Button, IDOK, 113, 73, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, ZH_OK, 0},
    {ControlClass::Static, IDC_STATIC, 42, 42, 114, 8, SS_LEFT | WS_GROUP, ZH_ABOUT_ART, 0},
    {ControlClass::Static, IDC_STATIC, 42, 56, 114, 8, SS_LEFT | WS_GROUP, ZH_ABOUT_COPYRIGHT, 0},
};
const DialogTemplate kAboutBoxZh{IDD_ABOUTBOX, kAboutStyle, 0, 0, 0, 170, 94, 0, ZH_ABOUT_CAPTION, kAboutItemsZh};

// English lines are longer: 200 × 94 dialog units, the lines 150 wide.
const DialogItemTemplate kAboutItemsEn[] = {
    {ControlClass::Static, IDC_STATIC, 14, 14, 20, 20, SS_ICON, nullptr, IDR_MAINFRAME},
    {ControlClass::Static, IDC_STATIC, 42, 14, 150, 8, SS_LEFT | SS_NOPREFIX | WS_GROUP, EN_ABOUT_VERSION, 0},
    {ControlClass::Static, IDC_STATIC, 42, 28, 150, 8, SS_LEFT | WS_GROUP, EN_ABOUT_MADE_BY, 0},
    {ControlClass::Button, IDOK, 143, 73, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, EN_OK, 0},
    {ControlClass::Static, IDC_STATIC, 42, 42, 150, 8, SS_LEFT | WS_GROUP, EN_ABOUT_ART, 0},
    {ControlClass::Static, IDC_STATIC, 42, 56, 150, 8, SS_LEFT | WS_GROUP, EN_ABOUT_COPYRIGHT, 0},
};
const DialogTemplate kAboutBoxEn{IDD_ABOUTBOX, kAboutStyle, 0, 0, 0, 200, 94, 0, EN_ABOUT_CAPTION, kAboutItemsEn};

// The main window: its whole client area is the play field, 343 × 257 dialog units
// (600 × 450 pixels). The same in every language.
const DialogTemplate kMainWindow{
    IDD_SKYRAID_DIALOG,
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | DS_SETFONT |
        DS_FIXEDSYS,
    WS_EX_APPWINDOW, 0, 0, 343, 257, IDR_MENU, "Skyraid", {}};

// 名人堂... only where the build reaches the network: the game menu's items up to it.
const std::size_t kGameItemCount = platform::NetworkAvailable() ? 3 : 2;

const MenuItemTemplate kGameItemsZh[] = {
    {ZH_START, ID_START}, {ZH_HIGH_SCORES_ITEM, ID_HIGHSCORES}, {ZH_HALL_ITEM, ID_HALL}};
const MenuItemTemplate kAboutMenuItemsZh[] = {{ZH_ABOUT_ITEM, ID_ABOUT}};
const MenuPopupTemplate kMenuPopupsZh[] = {{ZH_GAME_MENU, {kGameItemsZh, kGameItemCount}},
                                           {ZH_ABOUT_MENU, kAboutMenuItemsZh}};
const MenuTemplate kMenuZh{IDR_MENU, kMenuPopupsZh};

const MenuItemTemplate kGameItemsEn[] = {
    {EN_START, ID_START}, {EN_HIGH_SCORES_ITEM, ID_HIGHSCORES}, {EN_HALL_ITEM, ID_HALL}};
const MenuItemTemplate kAboutMenuItemsEn[] = {{EN_ABOUT_ITEM, ID_ABOUT}};
const MenuPopupTemplate kMenuPopupsEn[] = {{EN_GAME_MENU, {kGameItemsEn, kGameItemCount}},
                                           {EN_ABOUT_MENU, kAboutMenuItemsEn}};
const MenuTemplate kMenuEn{IDR_MENU, kMenuPopupsEn};

const bool kRegistered =
    platform::RegisterDialogTemplate(kMainWindow) &&
    platform::RegisterDialogTemplate(kAboutBoxZh, Language::Chinese) &&
    platform::RegisterMenuTemplate(kMenuZh, Language::Chinese) &&
    platform::RegisterString(IDS_ABOUTBOX, ZH_ABOUT_SYSTEM_ITEM, Language::Chinese) &&
    // There are no sockets to start here; what can fail at start-up is the display.
    platform::RegisterString(IDP_DISPLAY_INIT_FAILED, ZH_DISPLAY_FAILED, Language::Chinese) &&
    platform::RegisterDialogTemplate(kAboutBoxEn, Language::English) &&
    platform::RegisterMenuTemplate(kMenuEn, Language::English) &&
    platform::RegisterString(IDS_ABOUTBOX, EN_ABOUT_SYSTEM_ITEM, Language::English) &&
    platform::RegisterString(IDP_DISPLAY_INIT_FAILED, EN_DISPLAY_FAILED, Language::English);

}  // namespace
