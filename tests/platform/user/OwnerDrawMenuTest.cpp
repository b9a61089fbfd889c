/*
 * Opens a popup menu of three owner-drawn items and checks how its owner window is asked to
 * measure and draw them. The recorder's handler answers both requests, notes the ids and item data
 * it is given, and ends the menu once it goes idle, so no input is needed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UserTestSupport.h"
#include "platform/user/User.h"

namespace {

using lumira::test::TheRecorder;

// The owner of a popup menu with owner-drawn items is asked to measure and
// draw them; an item that opens a submenu is named by the submenu's handle.
TEST(OwnerDrawMenu, ItemsAreNamedByCommandOrSubmenuHandle) {
  TheRecorder() = lumira::test::Recorder{};
  std::vector<UINT> measured, drawn;
  std::vector<ULONG_PTR> data;
  TheRecorder().handler = [&](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
    if (message == WM_MEASUREITEM) {
      auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      measured.push_back(m->itemID);
      data.push_back(m->itemData);
      m->itemWidth = 50;
      m->itemHeight = 12;
      result = TRUE;
      return true;
    }
    if (message == WM_DRAWITEM) {
      drawn.push_back(reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->itemID);
      result = TRUE;
      return true;
    }
    // The menu loop sends this when it has no messages left; without EndMenu, TrackPopupMenu would
    // go on waiting for a choice.
    if (message == WM_ENTERIDLE) EndMenu();
    return false;
  };
  HWND owner = lumira::test::MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
  HMENU menu = CreatePopupMenu();
  HMENU sub = CreatePopupMenu();
  AppendMenu(sub, MF_STRING, 9, "Inner");
  // With MF_OWNERDRAW the last argument is not text but a value handed back as itemData.
  AppendMenu(menu, MF_OWNERDRAW, 7, reinterpret_cast<LPCSTR>(0x1234));
  AppendMenu(menu, MF_OWNERDRAW | MF_SEPARATOR, 0, reinterpret_cast<LPCSTR>(0x5678));
  AppendMenu(menu, MF_OWNERDRAW | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), reinterpret_cast<LPCSTR>(0x9ABC));
  TrackPopupMenu(menu, TPM_RETURNCMD, 20, 20, 0, owner, nullptr);
  // An itemID is 32 bits wide, so a wider handle is compared by its low 32 bits.
  const UINT subId = static_cast<UINT>(reinterpret_cast<UINT_PTR>(sub));
  EXPECT_EQ(measured, (std::vector<UINT>{7, 0, subId}));
  EXPECT_EQ(data, (std::vector<ULONG_PTR>{0x1234, 0x5678, 0x9ABC}));
  EXPECT_EQ(drawn, (std::vector<UINT>{7, 0, subId}));
  // Destroys the submenu as well, since it is attached to this menu.
  DestroyMenu(menu);
  DestroyWindow(owner);
  lumira::test::Pump();
  // The handler refers to vectors of this test, so it is dropped before they go.
  TheRecorder() = lumira::test::Recorder{};
}

}  // namespace
