// A dialog with one tooltip tool on the real display: the dialog relays its
// mouse moves to the tip, which shows after the delay while the pointer
// rests on the tool. The demo prints where the tool and its close button
// are once shown, so that a test can rest the pointer there.
#include <cstdio>

#include "platform/display/Display.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/DialogTemplate.h"
#include "skin/controls/tooltip/CRV_ToolTip.h"

namespace {

void Say(const char* format, auto... values) {
  std::printf(format, values...);
  std::fflush(stdout);
}

constexpr RECT kTool{20, 20, 140, 70};

class ToolTipDialog : public CDialog {
 public:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    tip_.Create(this, 0, nullptr);
    tip_.AddTool("A skinned tip\nover two lines", &kTool);
    close_.Create("Close", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(20, 110, 100, 134), this, IDCANCEL);
    SetTimer(1, 200, nullptr);
    SetTimer(2, 90000, nullptr);  // never outlives a forgotten test
    return TRUE;
  }

 protected:
  afx_msg void OnTimer(UINT_PTR id) {
    if (id == 2) {
      EndDialog(IDABORT);
      return;
    }
    KillTimer(1);
    RECT tool = kTool;
    ClientToScreen(&tool);
    Say("READY tool %d %d %d %d\n", static_cast<int>(tool.left), static_cast<int>(tool.top),
        static_cast<int>(tool.right - tool.left), static_cast<int>(tool.bottom - tool.top));
    CRect r;
    close_.GetWindowRect(&r);
    Say("READY close %d %d %d %d\n", static_cast<int>(r.left), static_cast<int>(r.top), r.Width(), r.Height());
  }
  afx_msg void OnMouseMove(UINT flags, CPoint point) {
    tip_.RelayMouseMove(point.x, point.y, 0);
    CDialog::OnMouseMove(flags, point);
  }
  DECLARE_MESSAGE_MAP()

 private:
  CRV_ToolTip tip_;
  CButton close_;
};

BEGIN_MESSAGE_MAP(ToolTipDialog, CDialog)
  ON_WM_TIMER()
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

}  // namespace

int main() {
  lumira::display::StartDisplay();
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  d.x = 20, d.y = 20, d.cx = 170, d.cy = 110;
  d.title = "Lumira tooltip demo";
  const std::vector<BYTE> bytes = d.Build();
  ToolTipDialog dialog;
  dialog.InitModalIndirect(bytes.data());
  const INT_PTR result = dialog.DoModal();
  lumira::display::StopDisplay();
  Say("ENDED %d\n", static_cast<int>(result));
  return result == IDCANCEL ? 0 : 1;
}
