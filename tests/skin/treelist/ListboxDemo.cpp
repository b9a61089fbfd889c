// A list box of 1,000 items on the real display. The demo paints the rows
// itself (white, selected rows blue), prints where the first rows are once
// shown, and prints the selection after every change and the first rows'
// order after every move, so that a test can click, shift-click and drag
// and read the outcome.

#include <cstdio>
#include <string>

#include "platform/display/Display.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/DialogTemplate.h"
#include "skin/treelist/CRVTreeListCtrl.h"
#include "skin/treelist/CRV_RVTLCBaseListbox.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "skin/treelist/CRV_RVTLCViewItem.h"

namespace {

enum : UINT { kList = 100 };
constexpr int kItems = 1000;
constexpr int kViewLeft = 14, kViewTop = 11;

// Flushes after every line, because output to a pipe is buffered and a waiting test would not see
// it in time.
void Say(const char* format, auto... values) {
  std::printf(format, values...);
  std::fflush(stdout);
}

// Replaces the drawing of rows and background and adds the order report; everything else stays
// with the base list box.
class DemoBox : public CRV_RVTLCBaseListbox {
 public:
  int PaintElement(CDC* dc, const RECT& rect, UINT flags, CRV_RVTLCViewItem* item) override {
    const HDC hdc = dc->GetSafeHdc();
    const bool selected = (flags & 0x2) != 0;
    HBRUSH brush = ::CreateSolidBrush(selected ? RGB(30, 60, 200) : RGB(255, 255, 255));
    ::FillRect(hdc, &rect, brush);
    ::DeleteObject(brush);
    ::SetBkMode(hdc, TRANSPARENT);
    ::SetTextColor(hdc, selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
    // Only the text is indented by 4 pixels; the fill above used the full row.
    RECT text = rect;
    text.left += 4;
    ::DrawText(hdc, item->text.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    return 0;
  }
  LRESULT OnBackgroundNotify(tagsTLCNDraw* record) override {
    if (!record) return -1;
    HBRUSH brush = ::CreateSolidBrush(RGB(255, 255, 255));
    ::FillRect(record->hdc, &record->paintRect, brush);
    ::DeleteObject(brush);
    return 0;
  }
  LRESULT OnTreeListNotify(int code, LPARAM record) override {
    // The base class handles the notification first and its answer is passed back unchanged, so
    // reporting does not alter the outcome of a move.
    const LRESULT answer = CRV_RVTLCBaseListbox::OnTreeListNotify(code, record);
    if (code == TLCN_MOVED) {
      std::string order;
      CRV_RVTLCViewItem* item = GetFirstChildItem(nullptr);
      // Lists at most six top-level items and stops earlier when the list is shorter.
      for (int i = 0; i < 6 && item; ++i, item = GetNextSiblingItem(item)) order += " " + item->text;
      Say("ORDER%s\n", order.c_str());
    }
    return answer;
  }
};

class CListDialog : public CDialog {
 public:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    // Away from the dialog's origin: rows must be painted where they are hit.
    view_.Create(this, kViewLeft, kViewTop, client.Width() - 6, client.Height() - 50, 0, 0, 0, nullptr, nullptr);
    view_.SetViewStyle(0);
    // kList comes back in the low word of WM_COMMAND, which is how OnCommand recognises this list
    // box.
    box_.AttachView(&view_, kList, this);
    box_.SetFocusState(true);
    CRVTreeListBaseV1_15* control = view_.GetControl();
    for (int i = 0; i < kItems; ++i) {
      auto* item = new CRV_RVTLCViewItem;
      item->text = "item " + std::to_string(i);
      // The item goes in before its state is changed, because ModifyState works on the element it
      // has in the control.
      box_.AddItem(item);
      control->ModifyState(item->element, TLCIS_MOVABLE, 0);
    }
    // The button uses IDCANCEL, so CDialog closes the dialog with that result and main returns 0.
    close_.Create("Close", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                  CRect(10, client.Height() - 36, 90, client.Height() - 12), this, IDCANCEL);
    // Waits 300 ms so that the dialog is up before the positions are reported.
    SetTimer(1, 300, nullptr);
    SetTimer(2, 120000, nullptr);  // never outlives a forgotten test
    return TRUE;
  }

 protected:
  afx_msg void OnTimer(UINT_PTR id) {
    // After two minutes the dialog ends with IDABORT, which makes the exit code 1.
    if (id == 2) {
      EndDialog(IDABORT);
      return;
    }
    // A timer repeats until it is killed; without this the READY lines would come again every 300
    // ms.
    KillTimer(1);
    CWnd* control = view_.GetControl();
    for (int i = 0; i < 8; ++i) {
      CRV_RVTLCViewItem* item = box_.GetItemAt(i);
      RECT r{};
      view_.GetItemRect(item, &r);
      // The row rectangle is relative to the control, while a test clicking on the real display
      // needs screen positions. Each line gives left, top, width and height.
      control->ClientToScreen(&r);
      Say("READY row%d %d %d %d %d\n", i, static_cast<int>(r.left), static_cast<int>(r.top),
          static_cast<int>(r.right - r.left), static_cast<int>(r.bottom - r.top));
    }
    CRect r;
    close_.GetWindowRect(&r);
    Say("READY close %d %d %d %d\n", static_cast<int>(r.left), static_cast<int>(r.top), r.Width(), r.Height());
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == kList && HIWORD(wParam) == CRV_RVTLCBaseListbox::kSelectionChanged) {
      std::string rows;
      int count = 0;
      for (CRV_RVTLCViewItem* i = box_.GetFirstSelectedItem(); i; i = box_.GetNextSelectedItem(i), ++count)
        rows += " " + i->text.substr(5);
      Say("SELECTED%s\n", rows.c_str());
      return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
  }
  DECLARE_MESSAGE_MAP()

 private:
  // Declared before box_, so the list box is destroyed first, while the view it is attached to
  // still exists.
  CRV_RVTLCView view_;
  DemoBox box_;
  CButton close_;
};

BEGIN_MESSAGE_MAP(CListDialog, CDialog)
  ON_WM_TIMER()
END_MESSAGE_MAP()

}  // namespace

int main() {
  lumira::display::StartDisplay();
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  d.x = 10, d.y = 10, d.cx = 180, d.cy = 260;
  d.title = "Lumira list box demo";
  // Must stay alive until DoModal returns, since the dialog is given only a pointer to these
  // bytes.
  const std::vector<BYTE> bytes = d.Build();
  CListDialog dialog;
  dialog.InitModalIndirect(bytes.data());
  const INT_PTR result = dialog.DoModal();
  lumira::display::StopDisplay();
  Say("ENDED %d\n", static_cast<int>(result));
  return result == IDCANCEL ? 0 : 1;
}
