/*
 * Exercises combo boxes through messages, injected mouse and key input and dialog handling, and
 * checks the selection, the dropped list and the order of the notifications sent to the parent.
 * The recorder logs what the parent receives and can answer for it through a handler. Messages
 * that set the selection are silent, while choices made by the user are announced. Injected input
 * needs a pump before its effect can be checked. The last tests cover the variants: with an edit
 * field, owner-drawn, and wrapped in a ComboBoxEx.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UserTestSupport.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/InputInjection.h"
#include "platform/user/User.h"

namespace {

using lumira::test::MakeWindow;
using lumira::test::TheRecorder;
using lumira::user::InjectKey;
using lumira::user::InjectMouseButton;
using lumira::user::InjectText;
using lumira::user::MouseButton;

constexpr int kComboBoxId = 31;

class ComboBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TheRecorder() = lumira::test::Recorder{};
    parent_ = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 400, 400);
  }
  void TearDown() override {
    DestroyWindow(parent_);
    lumira::test::Pump();
  }
  // The height of 200 includes the dropped list; the field itself is lower. The focus is set so
  // that typed input reaches the control, and the recorder is cleared last, so Notices() starts
  // with what the test itself does. Clearing leaves an installed handler at work.
  HWND Combo(DWORD style, std::vector<const char*> items = {"alpha", "beta", "gamma"}) {
    HWND combo = CreateWindowEx(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | style, 10, 10, 150, 200, parent_,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kComboBoxId)), nullptr, nullptr);
    for (const char* item : items) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SetFocus(combo);
    lumira::test::Pump();
    TheRecorder().Clear();
    return combo;
  }
  std::vector<int> Notices() const {
    std::vector<int> out;
    for (const auto& s : TheRecorder().seen)
      if (s.window == parent_ && s.message == WM_COMMAND && LOWORD(s.wParam) == kComboBoxId) out.push_back(HIWORD(s.wParam));
    return out;
  }
  // Pumps between press and release so that the list has opened or closed by the time the button
  // comes up.
  static void Click(POINT p) {
    InjectMouseButton(MouseButton::Left, true, p);
    lumira::test::Pump();
    InjectMouseButton(MouseButton::Left, false, p);
    lumira::test::Pump();
  }
  static void ClickCombo(HWND combo) {
    RECT r;
    GetWindowRect(combo, &r);
    // Five pixels in from the right edge is on the drop button.
    Click(POINT{r.right - 5, (r.top + r.bottom) / 2});
  }
  // The middle of item `index` of the dropped list, on the screen.
  static POINT ItemPoint(HWND combo, int index) {
    RECT dropped;
    SendMessage(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    const auto height = static_cast<int>(SendMessage(combo, CB_GETITEMHEIGHT, 0, 0));
    // The 1 skips the list's border. With items 16 pixels high, item 2 is hit 1 + 32 + 8 = 41
    // pixels below the top of the list. This fits items of one height and a list that is not
    // scrolled.
    return POINT{dropped.left + 20, dropped.top + 1 + index * height + height / 2};
  }
  // Longer text is cut to 63 characters, which is ample for the items used here.
  static std::string Text(HWND window) {
    char buffer[64] = "";
    GetWindowText(window, buffer, sizeof buffer);
    return buffer;
  }
  HWND parent_ = nullptr;
};

// A combo box made only as tall as its field (as skinned dialogs make
// theirs) still drops a list that shows every item; one made taller shows
// as many as its height holds; and near the screen's foot the list opens
// above the field.
TEST_F(ComboBoxTest, TheDroppedListShowsItsItemsHoweverShortItsTemplate) {
  const std::vector<const char*> four{"Gamma", "Shadows", "Mid tones", "Lights"};
  const struct {
    const char* what;
    int y, height;
    bool above;
  } rows[] = {
      {"a field-high template", 10, 20, false},
      {"a taller template", 10, 200, false},
      {"near the screen's foot", GetSystemMetrics(SM_CYSCREEN) - 40, 20, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // The parent is stretched to the screen's full height so that the combo box near the foot
    // still lies inside it.
    SetWindowPos(parent_, nullptr, 0, 0, 400, GetSystemMetrics(SM_CYSCREEN), SWP_NOZORDER | SWP_NOACTIVATE);
    HWND combo = CreateWindowEx(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, row.y, 150,
                                row.height, parent_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kComboBoxId)),
                                nullptr, nullptr);
    for (const char* item : four) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    RECT field{}, dropped{};
    GetWindowRect(combo, &field);
    SendMessage(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    const auto item = static_cast<int>(SendMessage(combo, CB_GETITEMHEIGHT, 0, 0));
    EXPECT_GE(dropped.bottom - dropped.top, 4 * item) << "every item shows";
    // The list touches the field on the side it opens to: its bottom on the field's top when
    // above, its top on the field's bottom otherwise.
    EXPECT_EQ(row.above ? dropped.bottom : dropped.top, row.above ? field.top : field.bottom);
    SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
    DestroyWindow(combo);
  }
}

// Dialog templates give their combo boxes WS_VSCROLL for the dropped list:
// the field itself shows no scroll bar, and its drop button stays at its
// right edge.
TEST_F(ComboBoxTest, TheScrollStylesGoToTheListNotTheField) {
  for (DWORD kind : {static_cast<DWORD>(CBS_DROPDOWNLIST), static_cast<DWORD>(CBS_DROPDOWN)}) {
    HWND combo = Combo(kind | WS_VSCROLL | WS_HSCROLL);
    RECT window, client;
    GetWindowRect(combo, &window);
    GetClientRect(combo, &client);
    // A scroll bar on the field would take its width from the client area, so equal widths mean
    // that there is none.
    EXPECT_EQ(client.right, window.right - window.left) << "kind " << kind;
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(combo, GWL_STYLE)) & (WS_VSCROLL | WS_HSCROLL), 0u) << "kind " << kind;
    ClickCombo(combo);
    EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0)) << "kind " << kind << ": the drop button is there";
    SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
    DestroyWindow(combo);
    lumira::test::Pump();
  }
}

TEST_F(ComboBoxTest, SettingTheSelectionIsSilentAndAClickedItemEndsOkThenChanges) {
  HWND combo = Combo(CBS_DROPDOWNLIST);
  RECT r;
  GetWindowRect(combo, &r);
  EXPECT_LT(r.bottom - r.top, 200) << "the control is as high as its selection field";
  EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 0, 0), 0);
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(Text(combo), "alpha");

  ClickCombo(combo);
  EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(Notices(), std::vector<int>{CBN_DROPDOWN});
  TheRecorder().Clear();
  // Neither an index nor CB_ERR, so a notification that never came cannot pass for an answer.
  int selectionAtEndOk = -5;
  TheRecorder().handler = [&](HWND window, UINT message, WPARAM wParam, LPARAM, LRESULT&) {
    if (window == parent_ && message == WM_COMMAND && HIWORD(wParam) == CBN_SELENDOK)
      selectionAtEndOk = static_cast<int>(SendMessage(combo, CB_GETCURSEL, 0, 0));
    // The handler just looks on: false leaves the message to its usual handling.
    return false;
  };
  Click(ItemPoint(combo, 2));
  EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  // The list closes between the two: CBN_SELENDOK comes while it is still being dealt with,
  // CBN_SELCHANGE after CBN_CLOSEUP. An owner that acts on the first must already find the new
  // index.
  EXPECT_EQ(Notices(), (std::vector<int>{CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(selectionAtEndOk, 2) << "the owner reads the new selection at CBN_SELENDOK";
  EXPECT_EQ(Text(combo), "gamma");
  // The open list holds the mouse to notice presses outside it, and has to let go once it closes.
  EXPECT_EQ(GetCapture(), nullptr);

  ClickCombo(combo);
  TheRecorder().Clear();
  // The point is clear of both field and list, but still inside the parent.
  Click(POINT{350, 350});
  EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(Notices(), (std::vector<int>{CBN_SELENDCANCEL, CBN_CLOSEUP})) << "a press outside cancels";
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2);
}

TEST_F(ComboBoxTest, KeysAndTypingChooseItems) {
  HWND combo = Combo(CBS_DROPDOWNLIST);
  // With nothing selected, Down goes to the first item.
  InjectKey(VK_DOWN, true);
  InjectKey(VK_DOWN, false);
  lumira::test::Pump();
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 0);
  InjectText("g");
  lumira::test::Pump();
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2);
  // On a closed list each key is a finished choice, so each brings the pair of notices, with no
  // CBN_CLOSEUP between them.
  EXPECT_EQ(Notices(), (std::vector<int>{CBN_SELENDOK, CBN_SELCHANGE, CBN_SELENDOK, CBN_SELCHANGE}));

  TheRecorder().Clear();
  SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  // Starts from item 2, so one step up lights item 1, and Enter makes it the selection.
  InjectKey(VK_UP, true);
  InjectKey(VK_UP, false);
  InjectKey(VK_RETURN, true);
  InjectKey(VK_RETURN, false);
  lumira::test::Pump();
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1) << "Up in the dropped list, Enter takes it";
  EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
}

// In a dialog, Enter and Escape on an open list are the list's: they take
// or drop the lit item and close the list, and never reach the dialog's
// OK or Cancel. On a closed list they are the dialog's again.
TEST_F(ComboBoxTest, EnterAndEscapeOnAnOpenListInADialogCloseTheListOnly) {
  const struct Case {
    const char* what;
    int key;
    bool dropped;
    int selection;   // after the key
    int dialogHeard;  // the command the dialog got, 0 for none
  } cases[] = {
      {"Enter takes the lit item", VK_RETURN, true, 2, 0},
      {"Escape keeps the chosen one", VK_ESCAPE, true, 0, 0},
      {"Enter on the closed list is OK", VK_RETURN, false, 0, IDOK},
      {"Escape on the closed list is Cancel", VK_ESCAPE, false, 0, IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND combo = Combo(CBS_DROPDOWNLIST);
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    if (c.dropped) {
      SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
      // Typing in the open list lights "gamma", item 2, while item 0 is the choice made before.
      // Enter and Escape therefore end on different items.
      InjectText("g");
      lumira::test::Pump();
    }
    TheRecorder().Clear();
    // The message is built by hand and given to IsDialogMessage, as a dialog's message loop would
    // do, because the question is whether the dialog or the list takes the key.
    MSG key{combo, WM_KEYDOWN, static_cast<WPARAM>(c.key), 0, 0, {}};
    EXPECT_TRUE(IsDialogMessage(parent_, &key));
    lumira::test::Pump();
    int heard = 0;
    // Commands with the combo box's own id are its notices; one with another id is the dialog's OK
    // or Cancel.
    for (const auto& s : TheRecorder().seen)
      if (s.window == parent_ && s.message == WM_COMMAND && LOWORD(s.wParam) != kComboBoxId) heard = LOWORD(s.wParam);
    EXPECT_EQ(heard, c.dialogHeard);
    EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), c.selection);
    DestroyWindow(combo);
    lumira::test::Pump();
  }
}

// The cases run in order on one control and build on each other. The sorted list is Apple, fig,
// pear. Inserting "kiwi" at 0 ignores the sorting and shifts the rest, so the later prefix "f"
// finds fig at 2, where the earlier exact search found it at 1. A start of -1 searches from the
// top, and case does not matter. Clearing the selection with -1 answers CB_ERR although it
// succeeds.
TEST_F(ComboBoxTest, MessagesKeepItemsAndBadIndexesAnswerErrors) {
  HWND combo = Combo(CBS_DROPDOWNLIST | CBS_SORT, {"pear", "Apple", "fig"});
  char buffer[3] = "";
  struct Case {
    const char* what;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT answer;
  } cases[] = {
      {"count", CB_GETCOUNT, 0, 0, 3},
      {"sorted", CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("fig"), 1},
      {"prefix", CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("PE"), 2},
      {"insert", CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("kiwi"), 0},
      {"text length", CB_GETLBTEXTLEN, 0, 0, 4},
      {"bad text", CB_GETLBTEXTLEN, 7, 0, CB_ERR},
      {"set data", CB_SETITEMDATA, 1, 42, CB_OKAY},
      {"get data", CB_GETITEMDATA, 1, 0, 42},
      {"bad data", CB_GETITEMDATA, 9, 0, CB_ERR},
      {"bad selection", CB_SETCURSEL, 9, 0, CB_ERR},
      {"no selection yet", CB_GETCURSEL, 0, 0, CB_ERR},
      {"select by prefix", CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("f"), 2},
      {"selection", CB_GETCURSEL, 0, 0, 2},
      {"clear", CB_SETCURSEL, static_cast<WPARAM>(-1), 0, CB_ERR},
      {"cleared", CB_GETCURSEL, 0, 0, CB_ERR},
      {"no edit field", CB_LIMITTEXT, 5, 0, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SendMessage(combo, c.message, c.wParam, c.lParam), c.answer);
  }
  SendMessage(combo, CB_SETCURSEL, 0, 0);
  // Three bytes hold two characters of "kiwi" and the closing zero; the answer counts the
  // characters without the zero.
  EXPECT_EQ(GetWindowText(combo, buffer, sizeof buffer), 2);
  EXPECT_STREQ(buffer, "ki") << "a short buffer gets a cut, terminated text";
  // None of the messages above may notify the parent, not even those that change the selection.
  EXPECT_TRUE(Notices().empty());
  SendMessage(combo, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
}

TEST_F(ComboBoxTest, DropDownHasAnEditFieldThatFollowsTheSelection) {
  HWND combo = Combo(CBS_DROPDOWN);
  HWND edit = GetDlgItem(combo, kComboEditId);
  ASSERT_NE(edit, nullptr);
  char name[16];
  GetClassName(edit, name, sizeof name);
  EXPECT_STREQ(name, "Edit");
  SendMessage(combo, CB_SETCURSEL, 1, 0);
  EXPECT_EQ(Text(edit), "beta");
  EXPECT_EQ(Text(combo), "beta");
  EXPECT_EQ(GetFocus(), edit) << "the combo box hands its focus to the field";
  TheRecorder().Clear();
  // The typed character replaces "beta" as a whole, so the field's text was selected after
  // CB_SETCURSEL.
  InjectText("x");
  lumira::test::Pump();
  EXPECT_EQ(Text(combo), "x");
  EXPECT_EQ(Notices(), (std::vector<int>{CBN_EDITUPDATE, CBN_EDITCHANGE}));
  // A read-only field drops the next character, so the text stays "x".
  SendMessage(edit, EM_SETREADONLY, TRUE, 0);
  InjectText("y");
  lumira::test::Pump();
  EXPECT_EQ(Text(combo), "x");
}

TEST_F(ComboBoxTest, OwnerDrawnComboMeasuresItsFieldAndAsksAboutTypedCharacters) {
  std::vector<UINT> measured;
  LRESULT answer = -2;
  // Has to be in place before the combo box is created, because the measuring starts during
  // creation and goes on as items are added.
  TheRecorder().handler = [&](HWND window, UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
    if (window != parent_) return false;
    if (message == WM_MEASUREITEM) {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      EXPECT_EQ(measure->CtlType, ODT_COMBOBOX);
      measured.push_back(measure->itemID);
      // Item -1 stands for the selection field, which gets a height of its own here.
      measure->itemHeight = measure->itemID == static_cast<UINT>(-1) ? 30 : 18;
      result = TRUE;
      return true;
    }
    if (message == WM_CHARTOITEM) {
      result = answer;
      return true;
    }
    return false;
  };
  HWND combo = Combo(CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS);
  EXPECT_EQ(SendMessage(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 30);
  EXPECT_EQ(SendMessage(combo, CB_GETITEMHEIGHT, 1, 0), 18);
  // The field is measured once at creation and then each item once as it is added, in order;
  // asking for the heights causes no new measuring.
  EXPECT_EQ(measured, (std::vector<UINT>{static_cast<UINT>(-1), 0, 1, 2}));
  SendMessage(combo, CB_SETCURSEL, 0, 0);
  InjectText("g");
  lumira::test::Pump();
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 0) << "-2: stay";
  // The handler holds answer by reference, so the next typed character gets the new reply: -2
  // means that the owner dealt with it, -1 leaves the search to the control.
  answer = -1;
  InjectText("g");
  lumira::test::Pump();
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2) << "-1: found by its text";
}

// The ComboBoxEx wraps an ordinary combo box. Messages go to the outer window, while the mouse has
// to hit the inner one, and what the inner one reports must reach the parent under the outer
// window's name.
TEST_F(ComboBoxTest, ComboBoxExItemsCarryImagesAndSpeakForTheirCombo) {
  HWND ex = CreateWindowEx(0, WC_COMBOBOXEX, "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 10, 150, 200, parent_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kComboBoxId)), nullptr, nullptr);
  ASSERT_NE(ex, nullptr);
  HWND inner = reinterpret_cast<HWND>(SendMessage(ex, CBEM_GETCOMBOCONTROL, 0, 0));
  char name[16];
  GetClassName(inner, name, sizeof name);
  EXPECT_STREQ(name, "ComboBox");
  HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 3, 1);
  for (LPCSTR icon : {IDI_HAND, IDI_QUESTION, IDI_ASTERISK}) ImageList_AddIcon(images, LoadIcon(nullptr, icon));
  SendMessage(ex, CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
  for (int i = 0; i < 3; ++i) {
    COMBOBOXEXITEM item{};
    item.mask = CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_LPARAM | CBEIF_TEXT;
    item.iItem = i;
    // pszText is not const, so the text needs a writable buffer; it lives until the insertion has
    // returned.
    std::string text = "icon " + std::to_string(i);
    item.pszText = text.data();
    item.iImage = item.iSelectedImage = i;
    item.lParam = 500 + i;
    EXPECT_EQ(SendMessage(ex, CBEM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)), i);
  }
  EXPECT_EQ(SendMessage(ex, CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessage(ex, CB_SETCURSEL, 2, 0), 2);
  COMBOBOXEXITEM got{};
  got.mask = CBEIF_IMAGE | CBEIF_LPARAM;
  got.iItem = -1;  // the selection
  ASSERT_TRUE(SendMessage(ex, CBEM_GETITEM, 0, reinterpret_cast<LPARAM>(&got)));
  EXPECT_EQ(got.iImage, 2);
  EXPECT_EQ(got.lParam, 502);
  EXPECT_EQ(SendMessage(ex, CB_GETITEMDATA, 1, 0), 501);
  // Paints the field with item 2 and its image selected, before the mouse takes over.
  UpdateWindow(inner);

  TheRecorder().Clear();
  RECT r;
  GetWindowRect(inner, &r);
  Click(POINT{r.right - 5, (r.top + r.bottom) / 2});
  Click(ItemPoint(inner, 0));
  EXPECT_EQ(SendMessage(ex, CB_GETCURSEL, 0, 0), 0);
  bool heard = false;
  for (const auto& s : TheRecorder().seen)
    if (s.window == parent_ && s.message == WM_COMMAND && HIWORD(s.wParam) == CBN_SELCHANGE)
      heard = LOWORD(s.wParam) == kComboBoxId && reinterpret_cast<HWND>(s.lParam) == ex;
  EXPECT_TRUE(heard) << "the change comes from the ComboBoxEx";
  // The control uses the image list, so it is destroyed before the list is.
  DestroyWindow(ex);
  ImageList_Destroy(images);
}

}  // namespace
