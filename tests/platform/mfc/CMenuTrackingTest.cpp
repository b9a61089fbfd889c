#include <gtest/gtest.h>

#include "platform/mfc/Mfc.h"

namespace {

// Looks at the thread state while its menu runs, then closes the menu.
class CTrackingOwner : public CWnd {
 public:
  _AFX_THREAD_STATE seen{};

 protected:
  afx_msg LRESULT OnEnterIdle(WPARAM, LPARAM) {
    seen = *AfxGetThreadState();
    EndMenu();
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTrackingOwner, CWnd)
  ON_MESSAGE(WM_ENTERIDLE, OnEnterIdle)
END_MESSAGE_MAP()

TEST(CMenu, AttachedObjectIsTheHandlesPermanentObject) {
  HMENU handle = nullptr;
  {
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    handle = menu.m_hMenu;
    EXPECT_EQ(CMenu::FromHandlePermanent(handle), &menu);
    EXPECT_NE(CMenu::FromHandle(handle), nullptr);
    EXPECT_EQ(menu.Detach(), handle);
    EXPECT_EQ(CMenu::FromHandlePermanent(handle), nullptr) << "detached";
    EXPECT_TRUE(menu.Attach(handle));
    EXPECT_EQ(CMenu::FromHandlePermanent(handle), &menu);
  }
  EXPECT_EQ(CMenu::FromHandlePermanent(handle), nullptr) << "destroyed with its object";
  EXPECT_FALSE(IsMenu(handle));
  CMenu::DeleteTempMap();
}

TEST(CMenu, TrackingRecordsTheMenuAndItsWindowInTheThreadState) {
  CTrackingOwner owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 1, "One");
  AfxGetThreadState()->m_hTrackingMenu = nullptr;
  EXPECT_TRUE(menu.TrackPopupMenu(TPM_LEFTALIGN, 10, 10, &owner));
  EXPECT_EQ(owner.seen.m_hTrackingMenu, menu.m_hMenu);
  EXPECT_EQ(owner.seen.m_hTrackingWindow, owner.m_hWnd);
  EXPECT_EQ(AfxGetThreadState()->m_hTrackingMenu, nullptr) << "cleared when the menu ends";
  EXPECT_EQ(AfxGetThreadState()->m_hTrackingWindow, nullptr);
  owner.DestroyWindow();
}

}  // namespace
