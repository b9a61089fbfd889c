// A small program on the real display: a dialog with a painted child and a
// popup menu with a submenu, and a round window beside it. It prints where
// the child and the round window are once they have been painted, every
// click the child receives, where the menu's items are while they show and
// what was chosen, so that a test can look and click.

#include <cstdio>

#include "platform/display/Display.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/DialogTemplate.h"

namespace {

constexpr COLORREF kCanvasColor = RGB(220, 30, 40);
constexpr UINT kRed = 1;
constexpr UINT kClose = 2;
constexpr UINT kBlue = 3;

void Say(const char* format, auto... values) {
  std::printf(format, values...);
  std::fflush(stdout);
}

class CDemoCanvas : public CWnd {
 public:
  explicit CDemoCanvas(const char* name) : name_(name) {}

 protected:
  afx_msg void OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kCanvasColor);
    if (!reported_) {
      reported_ = true;
      CRect screen = client;
      ClientToScreen(&screen);
      Say("READY %s %d %d %d %d\n", name_, static_cast<int>(screen.left), static_cast<int>(screen.top), screen.Width(),
          screen.Height());
    }
  }
  afx_msg void OnLButtonDown(UINT, CPoint point) {
    Say("LBUTTONDOWN %d %d\n", static_cast<int>(point.x), static_cast<int>(point.y));
  }
  afx_msg void OnContextMenu(CWnd*, CPoint point) {
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, kRed, "Red");
    menu.AppendMenu(MF_STRING, kClose, "Close");
    CMenu more;
    more.CreatePopupMenu();
    more.AppendMenu(MF_STRING, kBlue, "Blue");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(more.Detach()), "More");
    menu_ = menu.GetSafeHmenu();
    submenuReported_ = false;
    menuReported_ = false;
    const UINT chosen = static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD, point.x, point.y, this));
    menu_ = nullptr;
    Say("MENU %u\n", chosen);
    if (chosen == kClose) GetParent()->PostMessage(WM_COMMAND, IDCANCEL, 0);
  }
  // The menu loop idles once its window shows: time to tell where the items are.
  afx_msg LRESULT OnEnterIdle(WPARAM, LPARAM) {
    RECT item{};
    if (menu_ && !menuReported_ && ::GetMenuItemRect(m_hWnd, menu_, 1, &item)) {
      menuReported_ = true;
      Say("MENUITEM %d %d %d %d\n", static_cast<int>(item.left), static_cast<int>(item.top),
          static_cast<int>(item.right - item.left), static_cast<int>(item.bottom - item.top));
      if (::GetMenuItemRect(m_hWnd, menu_, 2, &item))
        Say("MENUMORE %d %d %d %d\n", static_cast<int>(item.left), static_cast<int>(item.top),
            static_cast<int>(item.right - item.left), static_cast<int>(item.bottom - item.top));
    }
    // The submenu's item has a place only while the submenu shows.
    if (menu_ && !submenuReported_ && ::GetMenuItemRect(m_hWnd, ::GetSubMenu(menu_, 2), 0, &item)) {
      submenuReported_ = true;
      Say("SUBMENUITEM %d %d %d %d\n", static_cast<int>(item.left), static_cast<int>(item.top),
          static_cast<int>(item.right - item.left), static_cast<int>(item.bottom - item.top));
    }
    return 0;
  }
  DECLARE_MESSAGE_MAP()

 private:
  const char* name_;
  bool reported_ = false;
  HMENU menu_ = nullptr;
  bool menuReported_ = false;
  bool submenuReported_ = false;
};

BEGIN_MESSAGE_MAP(CDemoCanvas, CWnd)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_CONTEXTMENU()
  ON_MESSAGE(WM_ENTERIDLE, OnEnterIdle)
END_MESSAGE_MAP()

class CDemoDialog : public CDialog {
 public:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    canvas_.Create(nullptr, "canvas", WS_VISIBLE, CRect(20, 20, 220, 140), this, 100);
    SetTimer(1, 60000, nullptr);  // never outlives a forgotten test
    // A window cut to a circle shows the desktop around it where the desktop has shapes.
    round_.CreateEx(0, nullptr, "round", WS_POPUP, CRect(400, 300, 460, 360), nullptr, 0);
    ::SetWindowRgn(round_.m_hWnd, CreateEllipticRgn(0, 0, 60, 60), TRUE);
    round_.ShowWindow(SW_SHOWNA);
    return TRUE;
  }

 protected:
  afx_msg void OnTimer(UINT_PTR) { EndDialog(IDABORT); }
  DECLARE_MESSAGE_MAP()

 private:
  CDemoCanvas canvas_{"canvas"};
  CDemoCanvas round_{"round"};
};

BEGIN_MESSAGE_MAP(CDemoDialog, CDialog)
  ON_WM_TIMER()
END_MESSAGE_MAP()

}  // namespace

int main() {
  lumira::display::StartDisplay();
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  d.x = 20, d.y = 20, d.cx = 180, d.cy = 120;
  d.title = "Lumira display demo";
  const std::vector<BYTE> bytes = d.Build();
  CDemoDialog dialog;
  dialog.InitModalIndirect(bytes.data());
  const INT_PTR result = dialog.DoModal();
  lumira::display::StopDisplay();
  Say("ENDED %d\n", static_cast<int>(result));
  return result == IDCANCEL ? 0 : 1;
}
