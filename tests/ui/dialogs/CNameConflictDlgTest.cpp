/*
 * Covers two kinds of command handling. The name conflict dialog is run modally, and each of its
 * commands has to end it with that command's own id. A navigator page is created as a child of a
 * host window, and the commands it does not handle itself have to arrive at that host. Both
 * windows keep or return the ids, so the tests compare plain numbers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/ui/dialogs/ScriptedDialog.h"
#include "ui/dialogs/CNameConflictDlg.h"
#include "ui/dialogs/CNavigatorMenuItemDlg.h"

namespace {

TEST(CNameConflictDlg, EachButtonEndsTheDialogWithItsOwnId) {
  for (int button : {CNameConflictDlg::kOverwrite, CNameConflictDlg::kSkip, IDCANCEL}) {
    ui_test::ScriptedBox<CNameConflictDlg> dialog(nullptr);
    CString caption;
    bool hasIcon = false;
    dialog.onShown = [&](CNameConflictDlg& self) {
      self.GetWindowText(caption);
      hasIcon = ::SendDlgItemMessage(self.m_hWnd, CNameConflictDlg::kInfoIconId, STM_GETICON, 0, 0) != 0;
      ::SendMessage(self.GetDlgItem(button)->m_hWnd, BM_CLICK, 0, 0);
    };
    EXPECT_EQ(dialog.DoModal(), button);
    EXPECT_EQ(caption, CString("Info"));
    EXPECT_TRUE(hasIcon);
    EXPECT_EQ(dialog.GetHelpName(), CString("NameConflict"));
  }
  // Rename is sent as a bare command with no control behind it, so the dialog has to answer the id
  // itself and not depend on a button being there.
  ui_test::ScriptedBox<CNameConflictDlg> dialog(nullptr);
  dialog.onShown = [](CNameConflictDlg& self) {
    ::SendMessage(self.m_hWnd, WM_COMMAND, MAKEWPARAM(CNameConflictDlg::kRename, BN_CLICKED), 0);
  };
  EXPECT_EQ(dialog.DoModal(), CNameConflictDlg::kRename) << "a layout's rename button";
}

// A navigator page on the common base, hosted in a window that notes the
// commands it receives.
class Host : public CWnd {
 public:
  // The window is made in the constructor because a page needs an existing parent window when it
  // is created.
  Host() { CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr); }
  ~Host() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Only the low word is the command id; the high word carries the notification code. The
    // message is noted and then still goes on to the base.
    if (message == WM_COMMAND) commands.push_back(LOWORD(wParam));
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<int> commands;
};

class Page : public CNavigatorMenuItemDlg {
 public:
  explicit Page(CWnd* parent) : CNavigatorMenuItemDlg(0, parent) {}
  UINT GetDialogId() const override { return 777; }
  void RegisterControls() override {}
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // Returning TRUE marks the command as handled. Other commands go to the base class, which is
    // the step that passes them on to the host.
    if (LOWORD(wParam) == kOwnCommand) {
      ++own;
      return TRUE;
    }
    return CNavigatorMenuItemDlg::OnCommand(wParam, lParam);
  }
  static constexpr int kOwnCommand = 4100;
  int own = 0;
};

TEST(CNavigatorMenuItemDlg, CommandsThePageLeavesGoToItsHost) {
  Host host;
  Page page(&host);
  const std::vector<BYTE> bytes = ui_test::Template(WS_CHILD);
  // The host's window is both the page's parent and the place where its unhandled commands must
  // turn up.
  ASSERT_TRUE(page.CreateIndirect(bytes.data(), &host));
  EXPECT_STREQ(page.GetIniFileName(), "Dialogs\\NavigatorMenuItemDlg.ini");
  ::SendMessage(page.m_hWnd, WM_COMMAND, 4200, 0);
  ::SendMessage(page.m_hWnd, WM_COMMAND, Page::kOwnCommand, 0);
  // Comparing the whole list also shows that the page's own command did not reach the host and
  // that 4200 came just once.
  EXPECT_EQ(host.commands, std::vector<int>{4200});
  EXPECT_EQ(page.own, 1);
  page.DestroyWindow();
}

}  // namespace
