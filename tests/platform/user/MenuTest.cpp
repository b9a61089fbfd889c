/*
 * Opens popup menus and checks what they return, send and show. TrackPopupMenu keeps running until
 * the user chooses or dismisses, so the input cannot follow the call: a test first hangs a handler
 * on the recorder, and that handler acts when the menu sends WM_ENTERIDLE. Keys left down that way
 * are released after the call returns, so the next run starts with them up. The last test adds a
 * dialog and a display backend to follow a keystroke from the menu into the window it opens.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UserTestSupport.h"
#include "platform/user/Controls.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/InputInjection.h"
#include "platform/user/User.h"
#include "platform/user/WindowSystem.h"

namespace {

using lumira::test::TheRecorder;
using lumira::user::InjectKey;
using lumira::user::InjectText;
using lumira::user::InjectMouseButton;
using lumira::user::InjectMouseMove;
using lumira::user::MouseButton;

POINT Center(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Members are public because test cases call ClickItem through a MenuTest pointer, which a class
// derived by TEST_F could not do with protected ones. The positions in menu_ are One 0, separator
// 1, Two 2 and the greyed item 3.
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
    // The flag is set before the action runs, so an idle message raised meanwhile or later does
    // not repeat it. Returning false lets the message take its normal course.
    TheRecorder().handler = [action, done = false](HWND, UINT message, WPARAM, LPARAM, LRESULT&) mutable {
      if (message == WM_ENTERIDLE && !done) {
        done = true;
        action();
      }
      return false;
    };
  }
  // The rectangle is in screen coordinates and is wanted while the menu is up, so this belongs
  // inside a WhenIdle action.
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
  // TPM_RETURNCMD makes the call return the command id, or 0 when nothing was chosen, instead of
  // posting WM_COMMAND.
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
         // A click on a greyed item leaves the menu open, so a second click outside has to end it.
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
    // The first Down lights One, and the second passes the separator to Two.
    for (int key : {VK_DOWN, VK_DOWN, VK_RETURN}) InjectKey(key, true);
  });
  // Without TPM_RETURNCMD the result is just TRUE and the command is posted, so the queue is
  // pumped before looking for it.
  EXPECT_TRUE(TrackPopupMenu(menu_, 0, 50, 60, 0, owner_, nullptr));
  for (int key : {VK_DOWN, VK_RETURN}) InjectKey(key, false);
  lumira::test::Pump();
  std::vector<WPARAM> commands;
  for (const auto& s : TheRecorder().seen)
    if (s.message == WM_COMMAND) commands.push_back(s.wParam);
  EXPECT_EQ(commands, (std::vector<WPARAM>{101})) << "the separator is skipped";
}

// A menu that does not fit below its point opens above it; one taller than
// the screen fills the screen's height and scrolls to the item the keys light.
TEST_F(MenuTest, AMenuNearTheBottomOpensAboveAndATallOneScrolls) {
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  {
    SCOPED_TRACE("four items at the screen's bottom");
    RECT first{}, last{};
    WhenIdle([&] {
      GetMenuItemRect(owner_, menu_, 0, &first);
      GetMenuItemRect(owner_, menu_, 3, &last);
      InjectKey(VK_ESCAPE, true);
    });
    TrackPopupMenu(menu_, TPM_RETURNCMD, 50, screenHeight - 10, 0, owner_, nullptr);
    InjectKey(VK_ESCAPE, false);
    // Both rectangles start as zeros, which would meet this check. The next one fails unless they
    // were read while the menu was open.
    EXPECT_LE(last.bottom, screenHeight - 10) << "its bottom at the point";
    EXPECT_GT(first.top, 0);
  }
  {
    SCOPED_TRACE("a menu taller than the screen");
    HMENU tall = CreatePopupMenu();
    // Enough rows to overflow if a row is at least 10 pixels high. A screen height of 768 gives 76
    // + 20 = 96 rows, so the last but one is index 94 with command 1094.
    const int count = screenHeight / 10 + 20;
    for (int i = 0; i < count; ++i) AppendMenu(tall, MF_STRING, static_cast<UINT_PTR>(1000 + i), "Item");
    RECT first{}, lit{};
    // Two messages matter here: the idle message triggers Up, and WM_MENUSELECT tells that the
    // item is lit, which is the moment to measure it and press Enter.
    TheRecorder().handler = [&, idle = false](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT&) mutable {
      if (message == WM_ENTERIDLE && !idle) {
        idle = true;
        GetMenuItemRect(owner_, tall, 0, &first);
        // Up from no item lights the last but one.
        InjectKey(VK_UP, true);
      }
      if (message == WM_MENUSELECT && LOWORD(wParam) == 1000 + count - 2) {
        GetMenuItemRect(owner_, tall, static_cast<UINT>(count - 2), &lit);
        InjectKey(VK_RETURN, true);
      }
      return false;
    };
    EXPECT_EQ(TrackPopupMenu(tall, TPM_RETURNCMD, 50, 40, 0, owner_, nullptr), 1000 + count - 2);
    for (int key : {VK_UP, VK_RETURN}) InjectKey(key, false);
    lumira::test::Pump();
    EXPECT_GE(first.top, 0) << "the menu starts on the screen";
    EXPECT_GT(lit.top, 0);
    EXPECT_LE(lit.bottom, screenHeight) << "the lit item was scrolled into view";
    DestroyMenu(tall);
  }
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
  // A letter key's virtual-key code is its capital letter. O, O, Enter lights 202, then 203, and
  // chooses 203. A greyed or unmatched letter leaves the menu open, so those rows need Escape to
  // end it.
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
  // Inserting at 0 moves the other items down one and makes five. A popup item has no command of
  // its own, so its id reads as -1.
  InsertMenu(menu_, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "More");
  EXPECT_EQ(GetSubMenu(menu_, 0), sub);
  EXPECT_EQ(GetMenuItemID(menu_, 0), static_cast<UINT>(-1));
  char text[16];
  GetMenuString(menu_, 200, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "Inner") << "commands are found in submenus";
  EXPECT_EQ(GetMenuItemCount(menu_), 5);
  // Taking out the popup and then command 101 leaves One, the separator and command 102.
  EXPECT_TRUE(DeleteMenu(menu_, 0, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(sub)) << "deleting destroys the submenu";
  EXPECT_TRUE(RemoveMenu(menu_, 101, MF_BYCOMMAND));
  EXPECT_EQ(GetMenuItemCount(menu_), 3);
  MENUINFO info{sizeof info, MIM_BACKGROUND, 0, 0, reinterpret_cast<HBRUSH>(1), 0, 0};
  EXPECT_TRUE(SetMenuInfo(menu_, &info));
  // Starts with a null brush, so the value compared below must come from the menu.
  MENUINFO back{sizeof back, MIM_BACKGROUND, 0, 0, nullptr, 0, 0};
  GetMenuInfo(menu_, &back);
  EXPECT_EQ(back.hbrBack, reinterpret_cast<HBRUSH>(1));
}

}  // namespace

namespace {

TEST_F(MenuTest, CancelModeToTheOwnerEndsThePopup) {
  // TPM_NONOTIFY silences the menu's notifications, yet WM_ENTERIDLE still has to arrive, since
  // this action hangs on it.
  WhenIdle([this] { SendMessage(owner_, WM_CANCELMODE, 0, 0); });
  EXPECT_EQ(TrackPopupMenu(menu_, TPM_RETURNCMD | TPM_NONOTIFY, 50, 60, 0, owner_, nullptr), 0);
}

}  // namespace

namespace {

// The dialog a menu command opens: an empty edit first; Escape ends it
// with what the edit then holds.
std::string g_typedIntoDialog;

// TRUE from WM_INITDIALOG lets the dialog manager focus the first tab stop, which is the edit.
// Escape arrives as WM_COMMAND with IDCANCEL, and the text is read before EndDialog takes the
// dialog down.
INT_PTR CALLBACK ReportsItsEditOnEscape(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
    char text[64] = {};
    GetDlgItemText(dialog, 1001, text, sizeof text);
    g_typedIntoDialog = text;
    EndDialog(dialog, IDCANCEL);
    return TRUE;
  }
  return FALSE;
}

// Builds the template in memory; the bytes must last until the dialog has been created. Id 1001
// has to match the one the dialog procedure reads.
std::vector<BYTE> DialogWithAnEditFirst() {
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
  d.x = 10, d.y = 10, d.cx = 200, d.cy = 60;
  d.title = "Save as";
  lumira::user::DialogItemDescription edit;
  edit.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
  edit.x = 5, edit.y = 5, edit.cx = 150, edit.cy = 14;
  edit.id = 1001;
  edit.className = "Edit";
  d.items.push_back(edit);
  return d.Build();
}

// The desktop's display: typed text comes as text after its key.
class TypedTextDisplay : public lumira::user::DisplayBackend {
 public:
  // The old backend is saved before the body installs this one, and the destructor puts it back,
  // so the change lasts as long as the object. A copy would restore it a second time.
  TypedTextDisplay() : previous_(lumira::user::WindowSystem::Instance().Backend()) {
    lumira::user::WindowSystem::Instance().SetBackend(this);
  }
  ~TypedTextDisplay() override { lumira::user::WindowSystem::Instance().SetBackend(previous_); }
  TypedTextDisplay(const TypedTextDisplay&) = delete;
  TypedTextDisplay& operator=(const TypedTextDisplay&) = delete;
  SIZE ScreenSize() const override { return previous_ ? previous_->ScreenSize() : SIZE{1024, 768}; }
  void WindowChanged(HWND) override {}
  void SurfaceChanged(HWND) override {}
  void WindowDestroyed(HWND) override {}
  void CursorChanged(HCURSOR) override {}
  bool DeliversTypedText() const override { return true; }

 private:
  lumira::user::DisplayBackend* previous_;
};

// A display that delivers typed text sends a key's character after the
// key: the key that chose the item must not type into the dialog the item
// opens, while what is typed after it still reaches the dialog.
TEST_F(MenuTest, TheKeyThatChoosesAnItemTypesNothingIntoTheDialogItOpens) {
  TypedTextDisplay display;
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, 300, "&New");
  AppendMenu(menu, MF_STRING, 301, "Save &as...");
  const std::vector<BYTE> dialog = DialogWithAnEditFirst();
  // A key as such a display gives it: down, its text, up.
  const auto press = [](int key, const char* text) {
    InjectKey(key, true);
    if (text) InjectText(text);
    InjectKey(key, false);
  };
  // In the first row the A key chooses command 301 and its text must be swallowed, so the edit
  // stays empty. In the last row X and Y are queued before the dialog exists, and their text must
  // wait for it. Two Downs light the second item.
  const struct {
    const char* what;
    std::function<void()> keys;
    std::string edit;  // what the dialog's edit holds at Escape
  } rows[] = {
      {"the underlined letter", [&] { press('A', "a"); }, ""},
      {"Space on the lit item", [&] { press(VK_DOWN, nullptr), press(VK_DOWN, nullptr), press(VK_SPACE, " "); }, ""},
      {"Enter on the lit item", [&] { press(VK_DOWN, nullptr), press(VK_DOWN, nullptr), press(VK_RETURN, nullptr); },
       ""},
      {"a name typed at once after the letter", [&] { press('A', "a"), press('X', "x"), press('Y', "y"); }, "xy"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // No row expects this text, so a dialog that did not open fails even where the edit should be
    // empty.
    g_typedIntoDialog = "(no dialog)";
    bool typed = false;
    TheRecorder().handler = [&](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT&) {
      if (message == WM_ENTERIDLE && !typed) {
        // The whole sequence with its closing Escape is queued at once: the menu takes the first
        // keys and the dialog the rest. A modal dialog can send its owner WM_ENTERIDLE too, and
        // the flag stops a second round of typing.
        typed = true;
        row.keys();
        press(VK_ESCAPE, nullptr);
      }
      // The command is posted, so this runs in the Pump below, after the menu has closed, and
      // stays in the dialog's own loop until Escape.
      if (message == WM_COMMAND && LOWORD(wParam) == 301)
        DialogBoxIndirectParam(nullptr, dialog.data(), owner_, &ReportsItsEditOnEscape, 0);
      return false;
    };
    EXPECT_TRUE(TrackPopupMenu(menu, 0, 50, 60, 0, owner_, nullptr));
    lumira::test::Pump();
    EXPECT_EQ(g_typedIntoDialog, row.edit);
  }
  // The handler refers to locals of the loop, so it is dropped here.
  TheRecorder().handler = nullptr;
  DestroyMenu(menu);
}

}  // namespace
