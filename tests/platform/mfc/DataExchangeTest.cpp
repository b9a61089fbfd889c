/*
 * Moves the members of a dialog built in memory to its controls and back, and compares the two
 * sides after a pass. UpdateData(FALSE) writes the members out and UpdateData(TRUE) reads the
 * controls in, both through the one DoDataExchange, so the order of its lines decides what a
 * failing check leaves untouched. The fixture makes a fresh window with filled lists, and the
 * tests then change the controls directly, as a user would.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/mfc/Mfc.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/InputInjection.h"

namespace {

// Numbers 104 and 105 stay free for kRadio + 1 and kRadio + 2, the rest of the radio group.
enum : int { kName = 100, kCount = 101, kCheck = 102, kRadio = 103, kCombo = 106, kList = 107, kAfter = 108 };

std::vector<BYTE> Template() {
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_VISIBLE | WS_CAPTION;
  d.cx = 200, d.cy = 200;
  d.title = "exchange";
  // WS_GROUP on kRadio opens the radio group and on kCombo closes it, so an index counts just the
  // buttons 103 to 105.
  struct Item {
    int id;
    const char* className;
    DWORD style;
  } items[] = {
      {kName, "Edit", ES_AUTOHSCROLL | WS_TABSTOP},
      {kCount, "Edit", ES_AUTOHSCROLL | WS_TABSTOP},
      {kCheck, "Button", BS_AUTOCHECKBOX},
      {kRadio, "Button", BS_AUTORADIOBUTTON | WS_GROUP},
      {kRadio + 1, "Button", BS_AUTORADIOBUTTON},
      {kRadio + 2, "Button", BS_AUTORADIOBUTTON},
      {kCombo, "ComboBox", CBS_DROPDOWNLIST | WS_GROUP},
      {kList, "ListBox", 0},
      {kAfter, "Edit", ES_AUTOHSCROLL},
  };
  short y = 2;
  for (const Item& i : items) {
    lumira::user::DialogItemDescription item;
    item.style = WS_CHILD | WS_VISIBLE | i.style;
    // The height of a drop-down combo box includes its opened list, hence 60 instead of 10.
    item.x = 2, item.y = y, item.cx = 100, item.cy = i.id == kCombo ? 60 : 10;
    y = static_cast<short>(y + 14);
    item.id = static_cast<DWORD>(i.id);
    item.className = i.className;
    d.items.push_back(item);
  }
  return d.Build();
}

class CExchangeDialog : public CDialog {
 public:
  CString name = "start";
  int count = 5;
  int checked = BST_CHECKED;
  int radio = 2;
  int comboIndex = 1;
  int listIndex = 0;
  CString after = "after";
  CButton checkControl;

  // A DDV check stands right after the DDX_Text of its control, because a failure is reported at
  // the control exchanged last.
  void DoDataExchange(CDataExchange* dx) override {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kCheck, checkControl);
    DDX_Text(dx, kName, name);
    DDV_MaxChars(dx, name, 8);
    DDX_Text(dx, kCount, count);
    DDV_MinMaxInt(dx, count, 0, 100);
    DDX_Check(dx, kCheck, checked);
    DDX_Radio(dx, kRadio, radio);
    DDX_CBIndex(dx, kCombo, comboIndex);
    DDX_LBIndex(dx, kList, listIndex);
    DDX_Text(dx, kAfter, after);
  }
};

struct Dialog {
  std::vector<BYTE> bytes = Template();
  CExchangeDialog dialog;
  Dialog() {
    EXPECT_TRUE(dialog.CreateIndirect(bytes.data()));
    // Both lists need their strings before the first UpdateData(FALSE): an index such as
    // comboIndex 1 can't be selected in an empty list.
    for (const char* item : {"zero", "one", "two"}) {
      dialog.SendDlgItemMessage(kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
      dialog.SendDlgItemMessage(kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
  }
  ~Dialog() { dialog.DestroyWindow(); }
  CString Text(int id) {
    CString text;
    dialog.GetDlgItem(id)->GetWindowText(text);
    return text;
  }
};

// Presses Enter for the message box a failing check shows.
void AnswerTheMessageBox() {
  lumira::user::InjectKey(VK_RETURN, true);
  lumira::user::InjectKey(VK_RETURN, false);
}

TEST(DataExchange, MembersGoToTheControlsAndComeBack) {
  Dialog d;
  ASSERT_TRUE(d.dialog.UpdateData(FALSE));
  EXPECT_STREQ(d.Text(kName), "start");
  EXPECT_STREQ(d.Text(kCount), "5");
  EXPECT_EQ(d.dialog.checkControl.m_hWnd, ::GetDlgItem(d.dialog.m_hWnd, kCheck)) << "bound by DDX_Control";
  EXPECT_EQ(d.dialog.checkControl.GetCheck(), BST_CHECKED);
  EXPECT_EQ(d.dialog.SendDlgItemMessage(kRadio + 2, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(d.dialog.SendDlgItemMessage(kCombo, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(d.dialog.SendDlgItemMessage(kName, EM_GETLIMITTEXT, 0, 0), 8) << "DDV_MaxChars limits the edit";

  d.dialog.SetDlgItemText(kName, "changed");
  d.dialog.SetDlgItemText(kCount, " 42 ");
  d.dialog.checkControl.SetCheck(BST_UNCHECKED);
  // A click, unlike BM_SETCHECK, also clears the other buttons of the group, so button 105 gives
  // way to 103 and radio reads 0.
  d.dialog.SendDlgItemMessage(kRadio, BM_CLICK, 0, 0);
  d.dialog.SendDlgItemMessage(kCombo, CB_SETCURSEL, 2, 0);
  d.dialog.SendDlgItemMessage(kList, LB_SETCURSEL, 1, 0);
  ASSERT_TRUE(d.dialog.UpdateData(TRUE));
  EXPECT_STREQ(d.dialog.name, "changed");
  EXPECT_EQ(d.dialog.count, 42);
  EXPECT_EQ(d.dialog.checked, BST_UNCHECKED);
  EXPECT_EQ(d.dialog.radio, 0);
  EXPECT_EQ(d.dialog.comboIndex, 2);
  EXPECT_EQ(d.dialog.listIndex, 1);
}

TEST(DataExchange, AFailingCheckStopsTheExchangeAtItsControl) {
  // "500" is a number but breaks the range 0 to 100; the other two aren't whole numbers at all.
  struct Case {
    const char* what;
    const char* count;
  } cases[] = {{"out of range", "500"}, {"not a number", "12abc"}, {"empty", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dialog d;
    d.dialog.UpdateData(FALSE);
    d.dialog.SetDlgItemText(kName, "new name");
    d.dialog.SetDlgItemText(kCount, c.count);
    d.dialog.SetDlgItemText(kAfter, "not taken");
    d.dialog.checkControl.SetCheck(BST_UNCHECKED);
    // The keys are queued first, because UpdateData(TRUE) doesn't return until the box is
    // answered.
    AnswerTheMessageBox();
    EXPECT_FALSE(d.dialog.UpdateData(TRUE));
    EXPECT_STREQ(d.dialog.name, "new name") << "what came before was exchanged";
    EXPECT_EQ(d.dialog.checked, BST_CHECKED) << "what comes after was not";
    EXPECT_STREQ(d.dialog.after, "after");
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(d.dialog.m_hWnd, kCount)) << "the failing control has the focus";
    // start begins at 1, so an EM_GETSEL that writes nothing is noticed even for the empty text,
    // where both ends are 0. For "500" the selection runs from 0 to 3.
    DWORD start = 1, end = 0;
    d.dialog.SendDlgItemMessage(kCount, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, strlen(c.count)) << "with its text selected";
  }
}

}  // namespace
