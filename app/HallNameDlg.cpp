#include "app/HallNameDlg.h"

#include <cstdio>

#include "app/resource.h"
#include "lang/texts.h"
#include "platform/keyboard.h"
#include "platform/templates.h"

namespace {

constexpr UINT_PTR kOutcomeTimer = 1;
constexpr UINT kOutcomeEveryMs = 100;

// No buttons: Enter (a pad's A or Start) is OK and Esc (B) cancels, by the dialog
// manager's rules, and the arrows and the d-pad are the name's alone.
DialogItemTemplate g_items[] = {
    {ControlClass::Static, IDC_HALL_PROMPT, 10, 8, 280, 8, SS_LEFT | SS_NOPREFIX, "", 0},
    {ControlClass::Static, IDC_HALL_NAME, 10, 26, 280, 8, SS_LEFT | SS_NOPREFIX, "", 0},
    {ControlClass::Static, IDC_HALL_STATUS, 10, 44, 280, 8, SS_LEFT | SS_NOPREFIX, "", 0},
    {ControlClass::Static, IDC_STATIC, 10, 62, 280, 8, SS_LEFT | SS_NOPREFIX, "", 0},
};
DialogTemplate g_template{IDD_HALL_NAME, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS,
                          0, 0, 0, 300, 80, 0, ZH_HALL_NAME_CAPTION, g_items};
const bool kRegistered = platform::RegisterDialogTemplate(g_template);

std::string Filled(const char* format, const std::string& text) {
    char line[512];
    std::snprintf(line, sizeof line, format, text.c_str());
    return line;
}

}  // namespace

CHallNameDlg::CHallNameDlg(HallClient& hall, NameWanted why)
    : CDialogEx(IDD_HALL_NAME), m_hall(hall), m_why(std::move(why)), m_editor(UI_TEXT(HALL_NAME_LETTERS), m_why.name) {}

INT_PTR CHallNameDlg::DoModal() {
    (void)kRegistered;
    g_template.caption = UI_TEXT(HALL_NAME_CAPTION);
    g_items[3].text = UI_TEXT(HALL_NAME_HINT);
    return CDialogEx::DoModal();
}

BOOL CHallNameDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    ShowWhy(m_why);
    ShowName();
    return TRUE;
}

void CHallNameDlg::ShowWhy(const NameWanted& why) {
    switch (why.why) {
        case NameWanted::Why::First: m_prompt = UI_TEXT(HALL_NAME_FIRST); break;
        case NameWanted::Why::Taken: m_prompt = Filled(UI_TEXT(HALL_NAME_TAKEN), why.name); break;
        case NameWanted::Why::NotAllowed: m_prompt = Filled(UI_TEXT(HALL_NAME_NOT_ALLOWED), why.reason); break;
        case NameWanted::Why::Unreachable: m_prompt = Filled(UI_TEXT(HALL_NAME_UNREACHABLE), why.reason); break;
    }
    SetItemText(IDC_HALL_PROMPT, m_prompt.c_str());
    SetItemText(IDC_HALL_STATUS, "");
}

void CHallNameDlg::ShowName() {
    m_shown = m_editor.Shown();
    SetItemText(IDC_HALL_NAME, m_shown.c_str());
}

void CHallNameDlg::OnKeyDown(UINT virtualKey, UINT repeatCount, UINT flags) {
    CDialogEx::OnKeyDown(virtualKey, repeatCount, flags);
    if (m_waiting) return;
    const int key = int(virtualKey);
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
        m_editor.Type(char(key));
    } else if (key == VK_SPACE) {
        m_editor.Type(' ');
    } else if (key == VK_UP || key == VK_GAMEPAD_DPAD_UP) {
        m_editor.Turn(+1);
    } else if (key == VK_DOWN || key == VK_GAMEPAD_DPAD_DOWN) {
        m_editor.Turn(-1);
    } else if (key == VK_LEFT || key == VK_GAMEPAD_DPAD_LEFT) {
        m_editor.Move(-1);
    } else if (key == VK_RIGHT || key == VK_GAMEPAD_DPAD_RIGHT) {
        m_editor.Move(+1);
    } else {
        return;
    }
    ShowName();
}

void CHallNameDlg::OnOK() {
    const std::string name = m_editor.Name();
    if (m_waiting || name.empty()) return;
    m_waiting = true;
    SetItemText(IDC_HALL_STATUS, UI_TEXT(HALL_NAME_SENDING));
    m_hall.ChooseName(name);
    SetTickTimer(kOutcomeTimer, kOutcomeEveryMs);
}

void CHallNameDlg::OnTimer(UINT_PTR id) {
    CDialogEx::OnTimer(id);
    if (id != kOutcomeTimer) return;
    const std::optional<bool> registered = m_hall.NameOutcome();
    if (!registered) return;
    KillTickTimer(kOutcomeTimer);
    m_waiting = false;
    if (*registered) {
        EndDialog(IDOK);
        return;
    }
    if (const std::optional<NameWanted> why = m_hall.WantsName()) ShowWhy(*why);
}

void CHallNameDlg::OnCancel() {
    // Not now: the runs wait in the queue, and the next start asks again.
    m_hall.DeclineName();
    CDialogEx::OnCancel();
}
