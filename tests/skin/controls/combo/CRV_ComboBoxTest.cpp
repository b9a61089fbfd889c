/*
 * Runs CRV_ComboBox in real windows on a headless display and checks its selection, its
 * notifications, its menu and the button that can stand in for it. The parent dialog plays the
 * user: while a menu waits, its idle handler injects a click on a preset item or ends the menu. A
 * test therefore sets the menu handle and the wanted position before it opens the menu, and reads
 * the recorded codes afterwards. Entries have a physical index, counted in the native list, and a
 * logical one, which can leave separators out; many checks compare the two.
 */
#include "skin/controls/combo/CRV_ComboBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Display.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/InputInjection.h"
#include "platform/user/ScreenComposer.h"
#include "platform/user/User.h"
#include "gfx/dib/CRV_DIB.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/combo/CRV_ComboBoxListener.h"
#include "skin/controls/defaults/ToolkitDefaults.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/core/menus/CRV_Menu.h"
#include "skin/core/menus/RouteMeasureItem.h"

namespace {

// The dialog: notes the combo's notifications and, while a menu waits,
// clicks the item at `choose` (-1: closes the menu without a choice).
class CDialogWnd : public CWnd {
 public:
  // Holds the high word of wParam for those WM_COMMAND messages that the base class left
  // unhandled, in order of arrival.
  std::vector<UINT> codes;
  // Counts RVCB_WM_SELECTED messages, which are separate from the WM_COMMAND codes.
  int selected = 0;
  int choose = -1;
  // Must be set by the test before the opening that is to be clicked or recorded; while it is
  // null, a waiting menu is just ended.
  HMENU menu = nullptr;
  std::vector<UINT> states;  // of each menu position, while the menu waits
  std::vector<std::string> texts;

 protected:
  // The base class runs first, so a code it handles itself never reaches the list.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    const BOOL handled = CWnd::OnCommand(wParam, lParam);
    if (!handled) codes.push_back(HIWORD(wParam));
    return handled;
  }
  afx_msg LRESULT OnSelected(WPARAM, LPARAM) {
    ++selected;
    return 0;
  }
  // MEASUREITEMSTRUCT, unlike DRAWITEMSTRUCT, carries no menu handle, so finding the menu is left
  // to the helper.
  afx_msg void OnMeasureItem(int, LPMEASUREITEMSTRUCT measure) { RouteMeasureItem(this, measure); }
  afx_msg void OnDrawItem(int, LPDRAWITEMSTRUCT draw) {
    // For ODT_MENU the hwndItem field holds an HMENU, not a window, so the cast below is valid
    // only after this check.
    if (draw->CtlType != ODT_MENU) return;
    if (CMenu* m = CMenu::FromHandlePermanent(reinterpret_cast<HMENU>(draw->hwndItem))) m->DrawItem(draw);
  }
  afx_msg LRESULT OnEnterIdle(WPARAM, LPARAM) {
    // Idle messages can repeat while one menu waits; taking the snapshot only into an empty list
    // keeps one record per position. A test clears the list to get a new one.
    if (menu && states.empty()) {
      auto* skinned = static_cast<CRV_Menu*>(CMenu::FromHandlePermanent(menu));
      for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        states.push_back(GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION));
        CString text;
        // If no permanent CRV_Menu belongs to the handle, the text stays empty but is still
        // pushed, so both lists keep the same length.
        if (skinned) skinned->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        texts.push_back(text.GetString());
      }
    }
    // Without a target the menu has to be ended here, or the modal menu loop would keep OpenMenu
    // from returning.
    if (choose < 0 || !menu) {
      EndMenu();
      return 0;
    }
    RECT r{};
    // The rectangle comes back in screen coordinates, and its centre is the click point: an item
    // from 20 to 120 across is clicked at x = 70.
    GetMenuItemRect(m_hWnd, menu, static_cast<UINT>(choose), &r);
    const POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // Cleared before the click is injected, so a later idle message ends the menu instead of
    // clicking a second time.
    choose = -1;
    lumira::user::InjectMouseMove(p);
    lumira::user::InjectMouseButton(lumira::user::MouseButton::Left, true, p);
    lumira::user::InjectMouseButton(lumira::user::MouseButton::Left, false, p);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDialogWnd, CWnd)
ON_MESSAGE(RVCB_WM_SELECTED, OnSelected)
ON_WM_MEASUREITEM()
ON_WM_DRAWITEM()
ON_MESSAGE(WM_ENTERIDLE, OnEnterIdle)
END_MESSAGE_MAP()

// Opens the combo's protected steps to the test.
class CTestCombo : public CRV_ComboBox {
 public:
  using CRV_ComboBox::ApplyMenuChoice;
};

// Counts the combo's callbacks and supplies a replacement text for one entry.
class CEvents : public CRV_ComboBoxListener {
 public:
  int selChanges = 0, beforeMenu = 0;
  void OnComboSelChange(const CRV_Sender&) override { ++selChanges; }
  void OnComboBeforeMenu(const CRV_Sender&) override { ++beforeMenu; }
  // The return value tells whether the text was replaced: entry 0 becomes "First", while false for
  // the others leaves their own texts in the menu.
  bool OnComboQueryItemText(const CRV_Sender&, int index, CString& text) override {
    if (index == 0) text = "First";
    return index == 0;
  }
};

class CRV_ComboBoxTest : public ::testing::Test {
 protected:
  // The display has to run before the first window is created; the dialog is the parent of the
  // combos made by the tests.
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(dialog_.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  }
  void TearDown() override {
    dialog_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  // A combo with the given entries, subclassed as a dialog does it.
  void Make(CRV_ComboBox& combo, const std::vector<const char*>& entries, DWORD style) {
    CComboBox native;
    ASSERT_TRUE(native.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, RECT{10, 10, 110, 110}, &dialog_, 30));
    // Detaches the MFC object but leaves the window alive. Otherwise SubclassDlgItem would meet a
    // window that already has an object, and the destructor of `native` would destroy it.
    native.UnsubclassWindow();
    ASSERT_TRUE(combo.SubclassDlgItem(30, &dialog_));
    // The style is added to the word the combo already has, so bits it set for itself survive.
    combo.SetComboStyleWord(combo.GetComboStyleWord() | style);
    for (const char* e : entries) {
      const int i = combo.AddString(e);
      // The item data carries the enabled flag; an entry whose data is 0 counts as disabled.
      combo.SetItemData(i, RVCB_DATA_ENABLE);
    }
  }
  static std::string Selected(CRV_ComboBox& combo) {
    CString text;
    // The qualified call asks the native control for the physical index, past the logical
    // numbering of CRV_ComboBox::GetCurSel. With no selection it is negative and the text stays
    // empty.
    const int physical = combo.CComboBox::GetCurSel();
    if (physical >= 0) combo.GetLBText(physical, text);
    return text.GetString();
  }

  CDialogWnd dialog_;
};

// The first flag makes separator entries count as such, the second leaves them out of the indexes
// used by SetCurSel and GetCurSel.
constexpr DWORD kSeparators = RVCB_INTERPRET_SEPARATOR | RVCB_IGNORE_SEPARATORS_ON_SEL;

TEST_F(CRV_ComboBoxTest, SeparatorsCanBeLeftOutOfTheIndexes) {
  struct Row {
    const char* what;
    DWORD style;
    int set;
    const char* selected;
    int get;
  };
  // The physical order is A = 0, separator = 1, B = 2. With separators ignored, index 1 skips the
  // separator and lands on B, physical 2, yet reads back as 1. With separators counted, the same
  // index 1 is the separator itself. Index 0 lies before any separator and is not shifted.
  const Row rows[] = {
      {"separators ignored", kSeparators, 1, "B", 1},
      {"separators counted", RVCB_INTERPRET_SEPARATOR, 1, CRV_ComboBox::kDefaultSeparator, 1},
      {"first entry", kSeparators, 0, "A", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CRV_ComboBox combo;
    Make(combo, {"A", CRV_ComboBox::kDefaultSeparator, "B"}, row.style);
    // No row asks for this style; the combo has it from its own setup.
    EXPECT_TRUE(combo.GetComboStyleWord() & RVCB_STYLE_ENABLE_DISABLE);
    combo.SetCurSel(row.set);
    EXPECT_EQ(Selected(combo), row.selected);
    EXPECT_EQ(combo.GetCurSel(), row.get);
    // Each row creates its combo with id 30 on the same dialog, so the window must go before the
    // next row.
    combo.DestroyWindow();
  }
}

TEST_F(CRV_ComboBoxTest, MenuChoiceSelectsTheLogicalEntry) {
  CRV_ComboBox combo;
  Make(combo, {"A", CRV_ComboBox::kDefaultSeparator, "B"}, kSeparators | RVCB_LEAVE_SELECTION);
  combo.SetCurSel(0);
  CEvents events;
  combo.CRV_ComboBoxListenerAccu::RegisterListener(&events);
  // Menu position 2 is B's item (position 1 the separator).
  dialog_.choose = 2;
  combo.ModifyMenuFlags(0, 0);
  RECT anchor;
  combo.GetWindowRect(&anchor);
  // The dialog needs the menu handle to find the item: the menu is made on
  // first use, so open once without a choice first.
  dialog_.choose = -1;
  // The dialog still has no menu handle here, so its idle handler ends the menu at once; what
  // remains is the created menu object.
  combo.OpenMenu(anchor);
  ASSERT_NE(combo.GetMenu(), nullptr);
  dialog_.menu = combo.GetMenu()->GetSafeHmenu();
  // Drops whatever was recorded up to now, so the list holds the codes of the second opening only.
  dialog_.codes.clear();
  dialog_.choose = 2;
  combo.OpenMenu(anchor);
  EXPECT_EQ(Selected(combo), "B");
  // B is physical entry 2, but the separator before it is not counted, so the logical index is 1.
  EXPECT_EQ(combo.GetCurSel(), 1);
  // The order matters as well as the content: the choice is confirmed before the change is
  // announced.
  EXPECT_EQ(dialog_.codes, (std::vector<UINT>{CBN_SELENDOK, CBN_SELCHANGE}));
  // Heard once, although the dialog reflects the combo's own notification back.
  EXPECT_EQ(events.selChanges, 1);
  // A choice through the menu arrives as WM_COMMAND codes; the separate RVCB_WM_SELECTED message
  // is not sent for it.
  EXPECT_EQ(dialog_.selected, 0);
  // One call for each opening, including the first one, which ended without a choice.
  EXPECT_EQ(events.beforeMenu, 2);
  // The menu is emptied after each use.
  EXPECT_EQ(combo.GetMenu()->GetMenuItemCount(), 0);
  // `events` is declared after the combo and so is destroyed before it; without this the combo
  // would be left with a dangling pointer.
  combo.CRV_ComboBoxListenerAccu::UnregisterListener(&events);
}

TEST_F(CRV_ComboBoxTest, CommandPastTheEntriesRestoresThePreviousSelection) {
  CTestCombo combo;
  Make(combo, {"A", "B", "C"}, 0);
  combo.SetCurSel(1);
  // Moves only the native selection, so the combo now stands on 2 while 1 is the selection to go
  // back to.
  combo.CComboBox::SetCurSel(2);
  dialog_.codes.clear();
  // Command 9 matches none of the three entries, so the second argument, 1, is selected again.
  combo.ApplyMenuChoice(9, 1);
  EXPECT_EQ(combo.GetCurSel(), 1);
  // Command 0 changes nothing at all: the result stays 1 and does not become the 2 passed as the
  // previous selection.
  combo.ApplyMenuChoice(0, 2);
  EXPECT_EQ(combo.GetCurSel(), 1);
  EXPECT_TRUE(dialog_.codes.empty());
}

TEST_F(CRV_ComboBoxTest, SelectNextAndPreviousStopAtTheEnds) {
  CRV_ComboBox combo;
  // The physical order is A = 0, empty = 1, B = 2, C = 3; without flags nothing is treated as a
  // separator.
  Make(combo, {"A", "", "B", "C"}, 0);
  // No selection: the first entry, quietly.
  combo.SelectNext(1);
  EXPECT_EQ(Selected(combo), "A");
  EXPECT_TRUE(dialog_.codes.empty());
  // Empty entries are stepped over.
  combo.SelectNext(1);
  EXPECT_EQ(Selected(combo), "B");
  // A step that changes the selection reports two codes, as many as a choice from the menu; the
  // very first step reported none.
  EXPECT_EQ(dialog_.codes.size(), 2u);
  // A step larger than the rest of the list stops at the last entry and does not wrap round.
  combo.SelectNext(10);
  EXPECT_EQ(Selected(combo), "C");
  dialog_.codes.clear();
  // Already on the last entry, so nothing changes and the dialog hears nothing.
  combo.SelectNext(1);
  EXPECT_EQ(Selected(combo), "C");
  EXPECT_TRUE(dialog_.codes.empty());
  combo.SelectPrevious(10);
  EXPECT_EQ(Selected(combo), "A");
  // The button's keys step the same way.
  MSG down{nullptr, WM_KEYDOWN, VK_DOWN, 0, 0, {0, 0}};
  // True means the key was consumed as a step: VK_DOWN moves from A to B.
  EXPECT_TRUE(combo.OnButtonPreTranslate(CRV_Sender(), &down));
  EXPECT_EQ(Selected(combo), "B");
  // With this flag the key is no longer claimed, and the message is left for normal handling.
  combo.SetComboStyleWord(combo.GetComboStyleWord() | RVCB_NO_UNIBUTTON_KEYNAVI);
  EXPECT_FALSE(combo.OnButtonPreTranslate(CRV_Sender(), &down));
}

TEST_F(CRV_ComboBoxTest, DisabledEntriesAreRefusedToKeysAndNativeChoice) {
  CRV_ComboBox combo;
  Make(combo, {"Apple", "Banana"}, 0);
  // Clears the enabled flag that Make stored for Banana.
  combo.SetItemData(1, 0);
  EXPECT_TRUE(combo.IsItemEnabled(0));
  EXPECT_FALSE(combo.IsItemEnabled(1));
  // An index past the end of the list counts as enabled, not as an error or as disabled.
  EXPECT_TRUE(combo.IsItemEnabled(5));
  // Character keys cannot reach a disabled entry (the default answer names
  // entry 0 here).
  const LRESULT toEnabled = combo.SendMessage(WM_CHARTOITEM, MAKEWPARAM('a', 0), 0);
  // The checks below disable entry 0 and expect a different answer, so they mean something only if
  // the default answer names that entry.
  ASSERT_EQ(toEnabled, 0);
  combo.SetItemData(0, 0);
  // For WM_CHARTOITEM, -2 tells the list that the key has been dealt with and that no selection is
  // to be made; -1 would still allow the default action.
  EXPECT_EQ(combo.SendMessage(WM_CHARTOITEM, MAKEWPARAM('a', 0), 0), -2);
  combo.SetItemData(0, RVCB_DATA_ENABLE);
  EXPECT_EQ(combo.SendMessage(WM_CHARTOITEM, MAKEWPARAM('a', 0), 0), toEnabled);
  // A native choice of an enabled entry is reported to the dialog.
  combo.CComboBox::SetCurSel(0);
  // Sent by hand as the native control would send it, with the control's handle in lParam. The
  // combo gets to see it through the dialog and answers an enabled choice with RVCB_WM_SELECTED,
  // which the dialog counts.
  dialog_.SendMessage(WM_COMMAND, MAKEWPARAM(30, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo.GetSafeHwnd()));
  EXPECT_EQ(dialog_.selected, 1);
  // A disabled one is not, and the text saved before it stays.
  combo.CComboBox::SetCurSel(1);
  dialog_.SendMessage(WM_COMMAND, MAKEWPARAM(30, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo.GetSafeHwnd()));
  EXPECT_EQ(dialog_.selected, 1);
}

// Adds combos drawn as a button. The two looks have plain, different colours, so a single pixel
// tells which one was painted.
class CRV_ComboBoxButtonLookTest : public CRV_ComboBoxTest {
 protected:
  void SetUp() override {
    // The base fixture starts the display and creates the dialog that MakeButtonLook uses as
    // parent.
    CRV_ComboBoxTest::SetUp();
    normal_.Create(60, 20, 24, 0);
    normal_.Fill(RGB(0, 0, 200));
    pressed_.Create(60, 20, 24, 0);
    pressed_.Fill(RGB(200, 0, 0));
  }
  // Creates the window through Init instead of subclassing an existing one, and adds no entries.
  void MakeButtonLook(CRV_ComboBox& combo, DWORD style) {
    tagsRVComboInit init;
    init.options = RVCB_OPT_CREATE | RVCB_OPT_INIT;
    init.style = WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST;
    // The height of a drop-down list combo includes its list, so the closed control is lower than
    // these 100 pixels, while the width is 120.
    init.rect = RECT{10, 10, 130, 110};
    init.comboStyle = RVCB_STYLE_OTHER | style;
    init.normalLook = &normal_;
    init.pressedLook = &pressed_;
    init.lookRect = RECT{0, 0, 60, 20};
    // The arrow is the right-hand 16 pixels (44 to 60) of the same 60 x 20 image.
    init.arrowRect = RECT{44, 0, 60, 20};
    init.buttonId = 77;
    ASSERT_TRUE(combo.Init(&dialog_, 30, &init));
  }
  static std::string ButtonText(CRV_ComboBox& combo) {
    CString text;
    combo.GetButton()->GetWindowText(text);
    return text.GetString();
  }

  // The init record takes pointers to these images; as fixture members they last longer than the
  // combos, which are local to the tests.
  CRV_DIB normal_, pressed_;
};

TEST_F(CRV_ComboBoxButtonLookTest, ButtonStandsInForTheHiddenCombo) {
  CRV_ComboBox combo;
  MakeButtonLook(combo, 0);
  ASSERT_NE(combo.GetButton(), nullptr);
  EXPECT_FALSE(combo.IsWindowVisible());
  // The CWnd:: qualifier picks the base function, whatever the derived class declares under that
  // name.
  EXPECT_TRUE(combo.GetButton()->CWnd::IsWindowVisible());
  EXPECT_EQ(combo.GetButton()->GetDlgCtrlID(), 77);
  CRect comboRect, buttonRect;
  combo.CWnd::GetWindowRect(&comboRect);
  combo.GetButton()->CWnd::GetWindowRect(&buttonRect);
  EXPECT_EQ(buttonRect.TopLeft(), comboRect.TopLeft());
  EXPECT_EQ(buttonRect.Width(), comboRect.Width());
  // The composed looks are as wide as the combo.
  const CRV_DIB* look = combo.GetButton()->GetStateDIB(0);
  ASSERT_NE(look, nullptr);
  // The source look is only 60 wide and the combo 120, so the button must hold a composed image
  // and not the original.
  EXPECT_EQ(look->GetWidth(), comboRect.Width());
  // Cap, stretched middle and arrow all come from the look's colour.
  HDC memory = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(GetDC(nullptr), look->GetWidth(), 20);
  HGDIOBJ old = SelectObject(memory, bitmap);
  look->Draw(memory, 0, 0);
  // For a width of 120 the samples are x = 2, 60 and 117, one in each part of the composed look.
  for (int x : {2, look->GetWidth() / 2, look->GetWidth() - 3}) EXPECT_EQ(GetPixel(memory, x, 10), RGB(0, 0, 200)) << x;
  // GDI does not delete a bitmap that is still selected into a device context, so the old one goes
  // back first.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  for (const char* e : {"One", "Two"}) combo.SetItemData(combo.AddString(e), RVCB_DATA_ENABLE);
  combo.SetCurSel(1);
  EXPECT_EQ(ButtonText(combo), "Two");
  // The window text goes to the button only.
  combo.SetWindowText("Other");
  EXPECT_EQ(ButtonText(combo), "Other");
  // Emptying the list also empties the button, even though its last text was set directly.
  combo.ResetContent();
  EXPECT_EQ(ButtonText(combo), "");
}

TEST_F(CRV_ComboBoxButtonLookTest, FixedTextKeepsTheButtonText) {
  CRV_ComboBox combo;
  MakeButtonLook(combo, RVCB_FIXED_TEXT);
  // An explicit text still reaches the button in this mode; it is the change of selection that no
  // longer overwrites it.
  combo.SetWindowText("Sort");
  for (const char* e : {"Name", "Date"}) combo.AddString(e);
  combo.SetCurSel(1);
  EXPECT_EQ(ButtonText(combo), "Sort");
  EXPECT_EQ(combo.GetCurSel(), 1);
}

TEST_F(CRV_ComboBoxButtonLookTest, ClickOnTheButtonOpensTheMenuAndChoosesAnEntry) {
  CRV_ComboBox combo;
  MakeButtonLook(combo, kSeparators);
  for (const char* e : {"A", CRV_ComboBox::kDefaultSeparator, "B"}) combo.SetItemData(combo.AddString(e), RVCB_DATA_ENABLE);
  combo.SetCurSel(0);
  // In the button look the menu exists before the first opening, so its handle can be taken at
  // once, with no trial opening.
  ASSERT_NE(combo.GetMenu(), nullptr);
  dialog_.menu = combo.GetMenu()->GetSafeHmenu();
  // Has to be set before the click: the menu runs its own message loop inside the sends below, and
  // the idle handler picks the item there.
  dialog_.choose = 2;
  dialog_.codes.clear();
  CRV_UniButton* button = combo.GetButton();
  button->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  button->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(combo.GetCurSel(), 1);
  EXPECT_EQ(ButtonText(combo), "B");
  // The button's own press report (0x9002) comes first.
  std::vector<UINT> combos;
  for (UINT code : dialog_.codes)
    if (code != 0x9002) combos.push_back(code);
  EXPECT_EQ(combos, (std::vector<UINT>{CBN_SELENDOK, CBN_SELCHANGE}));
}

TEST_F(CRV_ComboBoxButtonLookTest, EditLookCoversTheArrowWithADropButton) {
  CRV_ComboBox combo;
  Make(combo, {"x"}, 0);
  // Neither an image nor flags are needed to switch the look on.
  ASSERT_TRUE(combo.SetEditLook(nullptr, 0));
  EXPECT_TRUE(combo.GetComboStyleWord() & RVCB_STYLE_EDITLOOK);
  ASSERT_NE(combo.GetDropButton(), nullptr);
  EXPECT_EQ(combo.GetDropButton()->GetDlgCtrlID(), 101);
  EXPECT_EQ(combo.GetDropButton()->GetParent(), &combo);
  // Keeps the combo's own painting out of the area of the drop button, which is its child window.
  EXPECT_TRUE(combo.GetStyle() & WS_CLIPCHILDREN);
  EXPECT_FALSE(combo.GetStyle() & CBS_OWNERDRAWVARIABLE);
  // In the edit look texts pass through to the combo.
  combo.SetCurSel(0);
  EXPECT_EQ(combo.GetCurSel(), 0);
  // Without images the background is refused, and the return value says so.
  EXPECT_FALSE(combo.SetEditBackground(nullptr, nullptr));
}

TEST_F(CRV_ComboBoxButtonLookTest, ImageComboShowsTheCurrentEntrysMenuImage) {
  // Two menu images for three entries: the third entry takes the first image.
  CRV_DIB red, green;
  ASSERT_TRUE(red.Create(10, 8, 24, 0));
  red.Fill(RGB(255, 0, 0));
  ASSERT_TRUE(green.Create(10, 8, 24, 0));
  green.Fill(RGB(0, 255, 0));
  const std::vector<const CRV_DIB*> images{&red, &green};
  // The switch is global to the process. The guard keeps the value returned by the setter and puts
  // it back on every exit, also when an ASSERT leaves the test early.
  struct DrawControls {
    bool before = SetDrawControls(true);
    ~DrawControls() { SetDrawControls(before); }
  } drawing;
  // Dispatches the waiting messages first, so that pending paints are done before the snapshot.
  // The pixel has red in bits 16 to 23 but a COLORREF has it in the lowest byte, hence the
  // repacking: 0x0000C8 becomes RGB(0, 0, 200).
  const auto at = [this](int x, int y) {
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
    const auto picture = lumira::user::SnapshotWindow(dialog_.GetSafeHwnd());
    const uint32_t p = picture->Pixel(x, y);
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  };
  // With two images the entry index wraps: entry 1 takes image 1, green, and entry 2 takes 2 mod 2
  // = image 0, red. The last two rows each lack one of the two conditions, the images in the menu
  // or the combo style, and so show the blue look.
  const struct {
    DWORD comboStyle;
    UINT menuFlags;
    int entry;
    COLORREF shown;
    const char* what;
  } cases[] = {
      {RVCB_STYLE_IMAGECOMBO, CRV_Menu::RVMENU_OWNERDRAW | CRV_Menu::RVMENU_IMAGES, 1, RGB(0, 255, 0), "second image"},
      {RVCB_STYLE_IMAGECOMBO, CRV_Menu::RVMENU_OWNERDRAW | CRV_Menu::RVMENU_IMAGES, 2, RGB(255, 0, 0), "wraps round"},
      {RVCB_STYLE_IMAGECOMBO, CRV_Menu::RVMENU_OWNERDRAW, 1, RGB(0, 0, 200), "menu without images"},
      {0, CRV_Menu::RVMENU_OWNERDRAW | CRV_Menu::RVMENU_IMAGES, 1, RGB(0, 0, 200), "no image combo"},
  };
  for (const auto& c : cases) {
    CRV_ComboBox combo;
    tagsRVComboInit init;
    init.options = RVCB_OPT_CREATE | RVCB_OPT_INIT;
    init.style = WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST;
    init.rect = RECT{10, 10, 130, 110};
    init.comboStyle = RVCB_STYLE_OTHER | c.comboStyle;
    init.normalLook = &normal_;
    init.pressedLook = &pressed_;
    init.lookRect = RECT{0, 0, 60, 20};
    init.arrowRect = RECT{44, 0, 60, 20};
    init.buttonId = 77;
    init.imageOffsetX = 3;
    init.imageOffsetY = 2;
    ASSERT_TRUE(combo.Init(&dialog_, 30, &init)) << c.what;
    // Hands the images to the menu that Init has already made, before any entry is added or
    // selected.
    combo.GetMenu()->LoadFromResource(0, c.menuFlags, &images);
    for (const char* e : {"A", "B", "C"}) combo.SetItemData(combo.AddString(e), RVCB_DATA_ENABLE);
    combo.SetCurSel(c.entry);
    combo.GetButton()->CWnd::InvalidateRect(nullptr, TRUE);
    // The combo's origin (10, 10), plus the offsets (3, 2), plus half of the 10 x 8 image gives
    // the point (18, 16), the middle of the image.
    EXPECT_EQ(at(10 + 3 + 5, 10 + 2 + 4), c.shown) << c.what;
    // The point (11, 11) lies left of and above the image, inside the offsets.
    EXPECT_EQ(at(10 + 1, 10 + 1), RGB(0, 0, 200)) << c.what << ": the offsets keep the look";
    CRect r;
    combo.CWnd::GetWindowRect(&r);
    // An image is shown only where the expected colour is not the look's blue. There the size is
    // 10 + 3 by 8 + 2; otherwise the combo keeps the 120 of its init rectangle.
    if (c.shown != RGB(0, 0, 200)) {
      EXPECT_EQ(r.Width(), 13) << c.what << ": the combo takes the image's size plus the offsets";
      EXPECT_EQ(r.Height(), 10) << c.what;
    } else {
      EXPECT_EQ(r.Width(), 120) << c.what;
    }
  }
}

TEST_F(CRV_ComboBoxTest, MenuHonoursSeparatorsMenuBreaksAndListeners) {
  CRV_ComboBox combo;
  // One entry for each case: a plain one, a separator, one ending in the break text, one to be
  // disabled, and an empty one.
  Make(combo, {"Small", CRV_ComboBox::kDefaultSeparator, "Large|", "Huge", ""},
       RVCB_INTERPRET_SEPARATOR | RVCB_INTERPRET_MENUBREAK);
  combo.SetMenuBreakText("|");
  combo.SetItemData(3, 0);  // disabled
  CEvents events;
  combo.CRV_ComboBoxListenerAccu::RegisterListener(&events);
  RECT anchor;
  combo.GetWindowRect(&anchor);
  dialog_.choose = -1;
  combo.OpenMenu(anchor);  // makes the menu
  dialog_.menu = combo.GetMenu()->GetSafeHmenu();
  dialog_.states.clear();
  combo.OpenMenu(anchor);
  // An ASSERT, since the checks below index the list; separators and the empty entry take up menu
  // positions too, which makes five.
  ASSERT_EQ(dialog_.states.size(), 5u);
  EXPECT_FALSE(dialog_.states[0] & MF_SEPARATOR);
  EXPECT_TRUE(dialog_.states[1] & MF_SEPARATOR);
  EXPECT_TRUE(dialog_.states[2] & MF_MENUBREAK);
  EXPECT_TRUE(dialog_.states[3] & MF_GRAYED);
  EXPECT_TRUE(dialog_.states[4] & MF_SEPARATOR);  // an empty entry
  // The listener renamed entry 0; the break text is cut from entry 2.
  ASSERT_EQ(dialog_.texts.size(), 5u);
  // Only the menu shows the listener's text; the list entry itself was added as "Small".
  EXPECT_EQ(dialog_.texts[0], "First");
  EXPECT_EQ(dialog_.texts[2], "Large");
  EXPECT_EQ(dialog_.texts[3], "Huge");
  combo.CRV_ComboBoxListenerAccu::UnregisterListener(&events);
}

}  // namespace
