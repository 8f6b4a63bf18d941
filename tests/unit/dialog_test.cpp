// Dialogs and their message loop, in-process on the headless backend: the order of
// a dialog's first and last messages, command states that stop a command, drop-downs
// taking their items' text from command states, and the timers of an owner window
// ticking on while a modal dialog runs its own loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/templates.h"

namespace {

constexpr UINT kOuterTemplate = 9100;
constexpr UINT kInnerTemplate = 9101;
constexpr UINT kMenu = 9102;
constexpr UINT kEnabledCommand = 9200;
constexpr UINT kDisabledCommand = 9201;

const MenuItemTemplate kItems[] = {{"old text", kDisabledCommand}, {"plain", kEnabledCommand}};
const MenuPopupTemplate kPopups[] = {{"&Menu", kItems}};
const MenuTemplate kMenuTemplate{kMenu, kPopups};
const DialogItemTemplate kInnerItems[] = {
    {ControlClass::Button, IDOK, 10, 10, 50, 14, BS_DEFPUSHBUTTON, "OK", 0}};
const DialogTemplate kOuter{kOuterTemplate, WS_POPUP | WS_CAPTION, 0, 0, 0, 100, 60, kMenu, "outer", {}};
const DialogTemplate kInner{kInnerTemplate, WS_POPUP | WS_CAPTION, 0, 0, 0, 80, 40, 0, "inner", kInnerItems};
const bool kRegistered = platform::RegisterMenuTemplate(kMenuTemplate) &&
                         platform::RegisterDialogTemplate(kOuter) && platform::RegisterDialogTemplate(kInner);

// Ends itself with 7 after a few ticks of a timer of its own.
class CInnerDlg : public CDialogEx {
public:
    CInnerDlg() : CDialogEx(kInnerTemplate) {}
    int m_ticks = 0;

protected:
    BOOL OnInitDialog() override {
        SetTickTimer(5, 30);
        return TRUE;
    }
    void OnTimer(UINT_PTR id) override {
        if (id == 5 && ++m_ticks == 5) EndDialog(7);
    }
};

class COuterDlg : public CDialogEx {
public:
    COuterDlg() : CDialogEx(kOuterTemplate) {}

    std::vector<std::string> m_log;
    std::vector<std::string> m_commands;
    int m_ticksDuringInner = 0;
    INT_PTR m_innerResult = 0;
    std::string m_itemText;
    UINT m_itemFlags = 0;
    UINT m_itemFlagsLater = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CREATE) m_log.push_back("create");
        if (message == WM_INITDIALOG) m_log.push_back("initdialog");
        if (message == WM_DESTROY) m_log.push_back("destroy");
        return CDialogEx::WindowProc(message, wParam, lParam);
    }
    BOOL OnInitDialog() override {
        SetTickTimer(1, 20);
        return TRUE;
    }
    void OnTimer(UINT_PTR id) override {
        if (id != 1) return;
        if (m_inInner) {
            m_ticksDuringInner++;
            return;
        }
        KillTickTimer(1);
        RunChecks();
        SetTickTimer(1, 20);
        m_inInner = true;
        CInnerDlg inner;
        m_innerResult = inner.DoModal();
        m_inInner = false;
        EndDialog(3);
    }
    BOOL OnCommand(UINT id) override {
        m_commands.push_back(std::to_string(id));
        return id == kEnabledCommand || id == kDisabledCommand ? TRUE : CDialogEx::OnCommand(id);
    }
    BOOL OnUpdateCommand(UINT id, CCmdUI* state) override {
        if (id != kDisabledCommand) return FALSE;
        state->SetText("new text");
        // Like the game's command: says only when it is disabled.
        if (m_disabled) state->Enable(FALSE);
        return TRUE;
    }

private:
    void RunChecks() {
        SendMessage(WM_COMMAND, kDisabledCommand);
        SendMessage(WM_COMMAND, kEnabledCommand);
        // A drop-down about to show: its items take text and look from their states.
        CMenu menu;
        menu.LoadMenu(kMenu);
        CMenu* dropDown = menu.GetItem(0).popup.get();
        SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(dropDown), 0);
        m_itemText = dropDown->GetItem(0).text;
        m_itemFlags = dropDown->GetItem(0).flags;
        // Shown again once the command is enabled: the item is no longer greyed.
        m_disabled = false;
        SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(dropDown), 0);
        m_itemFlagsLater = dropDown->GetItem(0).flags;
    }
    bool m_inInner = false;
    bool m_disabled = true;
};

class CTestApp : public CWinApp {};

TEST(Dialog, RunsModallyWithCommandStatesAndOwnerTimersTickingUnderAModalChild) {
    ASSERT_TRUE(kRegistered);
    CTestApp app;
    ASSERT_TRUE(AfxInitDisplay());

    COuterDlg outer;
    EXPECT_EQ(outer.DoModal(), 3);
    EXPECT_EQ(outer.m_log, (std::vector<std::string>{"create", "initdialog", "destroy"}));
    // The disabled command never reached its handler; the enabled one did.
    EXPECT_EQ(outer.m_commands, (std::vector<std::string>{std::to_string(kEnabledCommand)}));
    EXPECT_EQ(outer.m_itemText, "new text");
    EXPECT_TRUE(outer.m_itemFlags & MF_GRAYED);
    EXPECT_FALSE(outer.m_itemFlagsLater & MF_GRAYED);
    EXPECT_EQ(outer.m_innerResult, 7);
    // The inner dialog's loop kept the outer window's timer going.
    EXPECT_GT(outer.m_ticksDuringInner, 0);
    EXPECT_EQ(outer.GetPlatformWindow(), nullptr);  // the window is gone
}

// A dialog whose window cannot be made says so, rather than open nothing in silence.
TEST(Dialog, ADialogThatCannotBeShownReturnsMinusOneWithALineOnStderr) {
    CTestApp app;
    CDialogEx missing(9199);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "skyraid: dialog 9199 cannot be shown\n");
    EXPECT_EQ(missing.GetPlatformWindow(), nullptr);
}

}  // namespace

namespace {

TEST(DialogFocus, TabAndTheArrowsGoRoundTheButtonsThatAreTabStopsAndStartAtTheDefault) {
    const DialogItemTemplate items[] = {
        {ControlClass::Static, IDC_STATIC, 0, 0, 10, 8, SS_LEFT, "text", 0},          // 0
        {ControlClass::Button, 11, 0, 10, 10, 8, WS_TABSTOP, "first", 0},            // 1
        {ControlClass::Button, 12, 0, 20, 10, 8, 0, "not a tab stop", 0},            // 2
        {ControlClass::Button, 13, 0, 30, 10, 8, WS_TABSTOP, "second", 0},           // 3
        {ControlClass::Button, IDOK, 0, 40, 10, 8, WS_TABSTOP | BS_DEFPUSHBUTTON, "close", 0},  // 4
    };
    struct Case {
        int from, step, want;
    } const cases[] = {{4, +1, 1}, {1, +1, 3}, {3, +1, 4}, {4, -1, 3}, {1, -1, 4}, {-1, +1, 1}, {-1, -1, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(platform::NextTabStop(items, c.from, c.step), c.want) << c.from << " " << c.step;
    }
    EXPECT_EQ(platform::FirstFocus(items), 4) << "the default button";
    EXPECT_EQ(platform::FirstFocus(std::span(items, 4)), 1) << "else the first tab stop";
    EXPECT_EQ(platform::NextTabStop(std::span(items, 1), -1, +1), -1) << "none";
    EXPECT_EQ(platform::NextTabStop(std::span(items, 2), 1, +1), 1) << "the only one";
}

}  // namespace
