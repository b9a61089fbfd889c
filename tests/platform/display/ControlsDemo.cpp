// The standard controls on the real display: an edit, a combo box, a
// scroll bar and a list view in one dialog. It prints where each control
// is once shown and what each one reports, so that a test can type, click
// and drag and read the outcome.

#include <cstdio>
#include <string>

#include "platform/display/Display.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/DialogTemplate.h"

namespace {

// The message map and OnNotify pick out a control's messages by these ids. The Close button takes
// IDCANCEL instead, so that pressing it ends the dialog with the result main turns into exit code
// 0.
enum : UINT { kEdit = 100, kCombo = 101, kBar = 102, kList = 103 };

// Flushes after each line: stdout into a pipe is otherwise held until its buffer fills, and a
// waiting reader would see nothing.
void Say(const char* format, auto... values) {
  std::printf(format, values...);
  std::fflush(stdout);
}

class CControlsDialog : public CDialog {
 public:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    edit_.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 10, 250, 34), this, kEdit);
    combo_.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 50, 250, 250), this, kCombo);
    for (const char* item : {"first", "second", "third", "fourth"}) combo_.AddString(item);
    bar_.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(10, 100, 250, 117), this, kBar);
    // Range 0 to 100 with a page of 10: the thumb stands for a whole page, so dragging reaches at
    // most 100 - 10 + 1 = 91.
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE, 0, 100, 10, 0, 0};
    bar_.SetScrollInfo(&info);
    list_.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, CRect(10, 130, 250, 260), this, kList);
    list_.InsertColumn(0, "Name", LVCFMT_LEFT, 150);
    for (const char* row : {"one", "two", "three"}) list_.InsertItem(list_.GetItemCount(), row);
    close_.Create("Close", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(260, 10, 330, 34), this, IDCANCEL);
    edit_.SetFocus();
    // The dialog is not on the screen yet while it initialises, so the places are reported from a
    // timer a little later.
    SetTimer(1, 200, nullptr);
    SetTimer(2, 90000, nullptr);  // never outlives a forgotten test
    // FALSE keeps the focus just given to the edit; TRUE would let the dialog choose.
    return FALSE;
  }

 protected:
  void Report(const char* name, CWnd& control) {
    CRect r;
    control.GetWindowRect(&r);
    Say("READY %s %d %d %d %d\n", name, static_cast<int>(r.left), static_cast<int>(r.top), r.Width(), r.Height());
  }
  afx_msg void OnTimer(UINT_PTR id) {
    if (id == 2) {
      EndDialog(IDABORT);
      return;
    }
    // A timer repeats until it is killed; this one is to report once.
    KillTimer(1);
    Report("edit", edit_);
    Report("combo", combo_);
    Report("bar", bar_);
    Report("list", list_);
    Report("close", close_);
    RECT row{};
    // Row 1 is the second, "two". Its rectangle comes in the list's client coordinates and must be
    // moved to the screen's to match what Report prints.
    list_.GetItemRect(1, &row, LVIR_BOUNDS);
    list_.ClientToScreen(&row);
    Say("ROW %d %d %d %d\n", static_cast<int>(row.left), static_cast<int>(row.top),
        static_cast<int>(row.right - row.left), static_cast<int>(row.bottom - row.top));
    RECT thumb{};
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    bar_.GetScrollInfo(&info);
    Say("BARINFO %d %d %u\n", info.nMin, info.nMax, info.nPage);
    (void)thumb;
  }
  // Prints the text as two hex digits a byte, so that spaces and non-ASCII bytes cannot upset the
  // line: "a b" gives 612062, an empty edit gives "-".
  afx_msg void OnEditChange() {
    CString text;
    edit_.GetWindowText(text);
    std::string hex;
    for (const char* p = text; *p; ++p) {
      char byte[4];
      // Without the unsigned cast a byte from 0x80 up could be widened as a negative number and
      // print as ffffff.., cut to three digits by the buffer.
      std::snprintf(byte, sizeof byte, "%02x", static_cast<unsigned char>(*p));
      hex += byte;
    }
    Say("TEXT %s\n", hex.empty() ? "-" : hex.c_str());
  }
  afx_msg void OnSelEndOk() { Say("COMBO SELENDOK %d\n", combo_.GetCurSel()); }
  afx_msg void OnSelChange() { Say("COMBO SELCHANGE %d\n", combo_.GetCurSel()); }
  // The position means something only with the two thumb codes. The control does not move its own
  // thumb, so a drag would spring back without SetScrollPos.
  afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar) {
    if (!bar || bar->m_hWnd != bar_.m_hWnd) return;
    if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) bar_.SetScrollPos(static_cast<int>(position));
    Say("SCROLL %u %u\n", code, position);
  }
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // The id and code are checked first because they decide which structure lParam points to.
    if (header->idFrom == kList && header->code == NM_CLICK)
      Say("LVCLICK %d\n", reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem);
    return CDialog::OnNotify(wParam, lParam, result);
  }
  DECLARE_MESSAGE_MAP()

 private:
  CEdit edit_;
  CComboBox combo_;
  CScrollBar bar_;
  CListCtrl list_;
  CButton close_;
};

BEGIN_MESSAGE_MAP(CControlsDialog, CDialog)
  ON_WM_TIMER()
  ON_WM_HSCROLL()
  ON_EN_CHANGE(kEdit, OnEditChange)
  ON_CBN_SELENDOK(kCombo, OnSelEndOk)
  ON_CBN_SELCHANGE(kCombo, OnSelChange)
END_MESSAGE_MAP()

}  // namespace

int main() {
  lumira::display::StartDisplay();
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  d.x = 20, d.y = 20, d.cx = 230, d.cy = 190;
  d.title = "Lumira controls demo";
  const std::vector<BYTE> bytes = d.Build();
  CControlsDialog dialog;
  dialog.InitModalIndirect(bytes.data());
  const INT_PTR result = dialog.DoModal();
  lumira::display::StopDisplay();
  Say("ENDED %d\n", static_cast<int>(result));
  // The 90-second timer ends the dialog with IDABORT, which gives exit code 1.
  return result == IDCANCEL ? 0 : 1;
}
