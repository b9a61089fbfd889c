/*
 * Checks who owns a menu handle and what the thread state says while a popup menu runs. Menus are
 * made both raw and through objects, on a worker thread and on the test's own, and IsMenu then
 * tells which handles survived. The tracking test uses an owner window that looks at the state
 * from inside the menu's loop.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/mfc/Mfc.h"

namespace {

// Looks at the thread state while its menu runs, then closes the menu.
class CTrackingOwner : public CWnd {
 public:
  _AFX_THREAD_STATE seen{};

 protected:
  afx_msg LRESULT OnEnterIdle(WPARAM, LPARAM) {
    // The whole state is copied because the tracking fields are null again once TrackPopupMenu
    // returns. EndMenu then closes the menu, which would otherwise wait for input.
    seen = *AfxGetThreadState();
    EndMenu();
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTrackingOwner, CWnd)
  ON_MESSAGE(WM_ENTERIDLE, OnEnterIdle)
END_MESSAGE_MAP()

// A thread's temporary menu objects never owned their handles: the menus
// they wrapped outlive the thread, as do menus of objects made there.
TEST(CMenu, AThreadThatEndsLeavesTheMenusItsTemporaryObjectsWrapped) {
  HMENU wrapped = nullptr;
  CMenu* kept = nullptr;
  std::thread([&] {
    wrapped = ::CreatePopupMenu();
    CMenu::FromHandle(wrapped);
    kept = new CMenu;
    ASSERT_TRUE(kept->CreatePopupMenu());
    CMenu::FromHandle(kept->m_hMenu);
  }).join();
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(IsMenu(wrapped));
  EXPECT_TRUE(IsMenu(kept->m_hMenu));
  // Copied first, since m_hMenu cannot be read once the object is deleted.
  const HMENU keptHandle = kept->m_hMenu;
  delete kept;
  EXPECT_FALSE(IsMenu(keptHandle)) << "its object destroys it";
  DestroyMenu(wrapped);
}

TEST(CMenu, AttachedObjectIsTheHandlesPermanentObject) {
  HMENU handle = nullptr;
  {
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    handle = menu.m_hMenu;
    EXPECT_EQ(CMenu::FromHandlePermanent(handle), &menu);
    EXPECT_NE(CMenu::FromHandle(handle), nullptr);
    // Detach gives the handle up without destroying the menu, so the same handle can be attached
    // again and is then destroyed with the object.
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
