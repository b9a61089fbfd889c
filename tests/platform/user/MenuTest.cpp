#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UserTestSupport.h"
#include "platform/user/InputInjection.h"
#include "platform/user/User.h"

namespace {

using lumira::test::TheRecorder;
using lumira::user::InjectKey;
using lumira::user::InjectMouseButton;
using lumira::user::InjectMouseMove;
using lumira::user::MouseButton;

POINT Center(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class MenuTest : public ::testing::Test {
 public:
  void SetUp() override {
    TheRecorder() = lumira::test::Recorder{};
    owner_ = lumira::test::MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 400, 300);
    menu_ = CreatePopupMenu();
    AppendMenu(menu_, MF_STRING, 100, "One");
    AppendMenu(menu_, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu_, MF_STRING, 101, "Two\tCtrl+T");
    AppendMenu(menu_, MF_STRING | MF_GRAYED, 102, "Disabled");
    lumira::test::Pump();
  }
  void TearDown() override {
    DestroyMenu(menu_);
    DestroyWindow(owner_);
    lumira::test::Pump();
    TheRecorder() = lumira::test::Recorder{};
  }
  // What the user does once the menu shows and waits.
  void WhenIdle(std::function<void()> action) {
    TheRecorder().handler = [action, done = false](HWND, UINT message, WPARAM, LPARAM, LRESULT&) mutable {
      if (message == WM_ENTERIDLE && !done) {
        done = true;
        action();
      }
      return false;
    };
  }
  void ClickItem(UINT position) {
    RECT r{};
    ASSERT_TRUE(GetMenuItemRect(owner_, menu_, position, &r));
    InjectMouseMove(Center(r));
    InjectMouseButton(MouseButton::Left, true, Center(r));
    InjectMouseButton(MouseButton::Left, false, Center(r));
  }
  HWND owner_ = nullptr;
  HMENU menu_ = nullptr;
};

TEST_F(MenuTest, PopupMenuReturnsTheChosenCommand) {
  WhenIdle([this] { ClickItem(2); });
  EXPECT_EQ(TrackPopupMenu(menu_, TPM_RETURNCMD, 50, 60, 0, owner_, nullptr), 101);
  EXPECT_FALSE(IsWindow(WindowFromPoint(POINT{55, 65})) && WindowFromPoint(POINT{55, 65}) != owner_)
      << "the popup window is gone";
  EXPECT_EQ(TheRecorder().MessagesOf(owner_, {WM_INITMENUPOPUP}).size(), 1u);
}

TEST_F(MenuTest, DismissingChoosesNothing) {
  struct Case {
    const char* what;
    std::function<void(MenuTest*)> act;
  } cases[] = {
      {"escape", [](MenuTest*) { InjectKey(VK_ESCAPE, true); }},
      {"click outside", [](MenuTest*) {
         InjectMouseButton(MouseButton::Left, true, POINT{390, 290});
       }},
      {"disabled item, then outside", [](MenuTest* t) {
         t->ClickItem(3);
         InjectMouseButton(MouseButton::Left, true, POINT{390, 290});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WhenIdle([this, &c] { c.act(this); });
    EXPECT_EQ(TrackPopupMenu(menu_, TPM_RETURNCMD, 50, 60, 0, owner_, nullptr), 0);
    InjectKey(VK_ESCAPE, false);
    InjectMouseButton(MouseButton::Left, false, POINT{390, 290});
    lumira::test::Pump();
  }
}

TEST_F(MenuTest, KeyboardChoiceIsPostedAsCommand) {
  WhenIdle([] {
    for (int key : {VK_DOWN, VK_DOWN, VK_RETURN}) InjectKey(key, true);
  });
  EXPECT_TRUE(TrackPopupMenu(menu_, 0, 50, 60, 0, owner_, nullptr));
  for (int key : {VK_DOWN, VK_RETURN}) InjectKey(key, false);
  lumira::test::Pump();
  std::vector<WPARAM> commands;
  for (const auto& s : TheRecorder().seen)
    if (s.message == WM_COMMAND) commands.push_back(s.wParam);
  EXPECT_EQ(commands, (std::vector<WPARAM>{101})) << "the separator is skipped";
}

// A letter chooses the item it underlines ("&&" is a plain '&'); two items
// of one letter light the next each time; a greyed item is never chosen.
TEST_F(MenuTest, TheUnderlinedLetterChoosesItsItem) {
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, 200, "&New");
  AppendMenu(menu, MF_STRING, 201, "Save && &close");
  AppendMenu(menu, MF_STRING, 202, "&Options");
  AppendMenu(menu, MF_STRING, 203, "&Open...");
  AppendMenu(menu, MF_STRING | MF_GRAYED, 204, "&Print");
  const struct {
    const char* what;
    std::vector<int> keys;
    UINT chosen;
  } rows[] = {
      {"the one item of N", {'N'}, 200},
      {"the letter after a plain ampersand", {'C'}, 201},
      {"two items of O: the first lit, then the second, chosen by Enter", {'O', 'O', VK_RETURN}, 203},
      {"a greyed item is not chosen", {'P', VK_ESCAPE}, 0},
      {"a letter no item underlines", {'Z', VK_ESCAPE}, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    WhenIdle([&row] {
      for (int key : row.keys) InjectKey(key, true);
    });
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 50, 60, 0, owner_, nullptr), static_cast<BOOL>(row.chosen));
    for (int key : row.keys) InjectKey(key, false);
    lumira::test::Pump();
  }
  DestroyMenu(menu);
}

TEST_F(MenuTest, ItemStatesAndEditing) {
  CheckMenuItem(menu_, 100, MF_CHECKED);
  EXPECT_EQ(GetMenuState(menu_, 100, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  EXPECT_EQ(GetMenuState(menu_, 3, MF_BYPOSITION) & MF_GRAYED, MF_GRAYED);
  EnableMenuItem(menu_, 102, MF_ENABLED);
  EXPECT_EQ(GetMenuState(menu_, 102, MF_BYCOMMAND) & MF_GRAYED, 0u);
  HMENU sub = CreatePopupMenu();
  AppendMenu(sub, MF_STRING, 200, "Inner");
  InsertMenu(menu_, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "More");
  EXPECT_EQ(GetSubMenu(menu_, 0), sub);
  EXPECT_EQ(GetMenuItemID(menu_, 0), static_cast<UINT>(-1));
  char text[16];
  GetMenuString(menu_, 200, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "Inner") << "commands are found in submenus";
  EXPECT_EQ(GetMenuItemCount(menu_), 5);
  EXPECT_TRUE(DeleteMenu(menu_, 0, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(sub)) << "deleting destroys the submenu";
  EXPECT_TRUE(RemoveMenu(menu_, 101, MF_BYCOMMAND));
  EXPECT_EQ(GetMenuItemCount(menu_), 3);
  MENUINFO info{sizeof info, MIM_BACKGROUND, 0, 0, reinterpret_cast<HBRUSH>(1), 0, 0};
  EXPECT_TRUE(SetMenuInfo(menu_, &info));
  MENUINFO back{sizeof back, MIM_BACKGROUND, 0, 0, nullptr, 0, 0};
  GetMenuInfo(menu_, &back);
  EXPECT_EQ(back.hbrBack, reinterpret_cast<HBRUSH>(1));
}

}  // namespace

namespace {

TEST_F(MenuTest, CancelModeToTheOwnerEndsThePopup) {
  WhenIdle([this] { SendMessage(owner_, WM_CANCELMODE, 0, 0); });
  EXPECT_EQ(TrackPopupMenu(menu_, TPM_RETURNCMD | TPM_NONOTIFY, 50, 60, 0, owner_, nullptr), 0);
}

}  // namespace
