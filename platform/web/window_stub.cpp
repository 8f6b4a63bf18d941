// STUB, built only while the page's window (web_window*.cpp) is not there: it makes no
// window, so every dialog fails to open (DoModal says so on stderr) and the program ends.
// It lets the browser build link meanwhile; delete it when the window lands.
#include "platform/dialog.h"
#include "platform/window.h"

namespace platform {

class DialogWindow final : public PlatformWindow {
public:
    HDC GetDC() override { return nullptr; }
    int ReleaseDC(HDC) override { return 0; }
    UINT_PTR SetTimer(UINT_PTR, UINT) override { return 0; }
    BOOL KillTimer(UINT_PTR) override { return FALSE; }
};

}  // namespace platform

CDialogEx::CDialogEx(UINT templateId, CDialogEx* pParent) : m_nTemplateId(templateId), m_pParent(pParent) {}
CDialogEx::~CDialogEx() = default;
INT_PTR CDialogEx::RunModal(CDialogEx*) { return -1; }
void CDialogEx::EndDialog(int result) {
    m_bEnded = true;
    m_nResult = result;
}
PlatformWindow* CDialogEx::GetPlatformWindow() const { return nullptr; }
LRESULT CDialogEx::SendMessage(UINT, WPARAM, LPARAM) { return 0; }
CMenu* CDialogEx::GetSystemMenu(BOOL) { return nullptr; }
HICON CDialogEx::SetIcon(HICON, BOOL) { return nullptr; }
BOOL CDialogEx::IsIconic() const { return FALSE; }
void CDialogEx::SetBanner(LPCSTR, LPCSTR) {}
void CDialogEx::SetCaption(LPCSTR) {}
void CDialogEx::SetRedraw(BOOL) {}
void CDialogEx::MoveToCorner() {}
void CDialogEx::GetClientRect(RECT* rc) const {
    if (rc) *rc = RECT{0, 0, 0, 0};
}
LRESULT CDialogEx::DefWindowProc(UINT, WPARAM, LPARAM) { return 0; }
