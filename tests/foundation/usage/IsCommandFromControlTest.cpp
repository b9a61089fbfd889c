/*
 * Sends commands to a window whose handler records the answer, and checks that it is false only
 * during a command that carries no control handle.
 */
#include "foundation/usage/IsCommandFromControl.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/mfc/Mfc.h"

namespace {

class CCommandWnd : public CWnd {
 public:
  std::vector<bool> seen;

 protected:
  afx_msg void OnImport() { seen.push_back(IsCommandFromControl()); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCommandWnd, CWnd)
  ON_COMMAND(100, OnImport)
END_MESSAGE_MAP()

TEST(IsCommandFromControl, OnlyAMenuOrAcceleratorCommandCountsAsNotFromAControl) {
  EXPECT_TRUE(IsCommandFromControl()) << "no command being handled";
  CCommandWnd window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, "commands", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
  CWnd button;
  ASSERT_TRUE(button.CreateEx(0, "BUTTON", "Import", WS_CHILD, 0, 0, 20, 10, window.m_hWnd, nullptr));
  // BN_CLICKED is 0, so both messages have the same wParam; only the window handle in lParam tells
  // the button's command from the menu's.
  window.SendMessage(WM_COMMAND, MAKEWPARAM(100, 0), 0);
  window.SendMessage(WM_COMMAND, MAKEWPARAM(100, BN_CLICKED), reinterpret_cast<LPARAM>(button.m_hWnd));
  EXPECT_EQ(window.seen, (std::vector<bool>{false, true}));
  EXPECT_TRUE(IsCommandFromControl()) << "after the command";
  window.DestroyWindow();
}

}  // namespace
