/*
 * Shows the two question boxes modally and answers them by clicking. For the multiple choice box,
 * whose buttons are made from a list of labels, the tests measure the row of buttons and the box's
 * place over its owner while it is open. For the message box with its fixed buttons, they check
 * that the clicked id comes back from DoModal.
 */
#include "ui/dialogs/CMultipleChoiceDlg.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/ui/dialogs/ScriptedDialog.h"

namespace {

template <typename Box>
using Scripted = ui_test::ScriptedBox<Box>;

// Gives a control's rectangle in the dialog's client coordinates, so it can be compared with the
// client area. The control has to exist, as the result of GetDlgItem is used unchecked.
CRect ClientRectOf(CWnd& dialog, int id) {
  CRect rect;
  dialog.GetDlgItem(id)->GetWindowRect(&rect);
  dialog.ScreenToClient(&rect);
  return rect;
}

TEST(CMultipleChoiceDlg, EqualButtonsRightAlignedAndTheClickedAnswerReturned) {
  Scripted<CMultipleChoiceDlg> box("Copy", "The file exists.", {"Replace", "Skip", "Cancel"}, nullptr);
  std::vector<CRect> buttons;
  int replaceWidth = 0, clientRight = 0;
  box.onShown = [&](CMultipleChoiceDlg& self) {
    // The buttons are numbered from 1000 in the order of the labels, so 1001 is "Skip".
    for (int i = 0; i < 3; ++i) buttons.push_back(ClientRectOf(self, 1000 + i));
    HDC dc = ::GetDC(self.m_hWnd);
    // The text has to be measured in the dialog's own font; a fresh DC carries a default font,
    // which would give another width.
    HGDIOBJ previous = ::SelectObject(dc, self.GetFont());
    SIZE size{};
    ::GetTextExtentPoint32(dc, "Replace", 7, &size);
    ::SelectObject(dc, previous);
    ::ReleaseDC(self.m_hWnd, dc);
    replaceWidth = size.cx;
    CRect client;
    self.GetClientRect(&client);
    clientRight = client.right;
    ::SendMessage(self.GetDlgItem(1001)->m_hWnd, BM_CLICK, 0, 0);
  };
  EXPECT_EQ(box.DoModal(), 1001);
  ASSERT_EQ(buttons.size(), 3u);
  for (const CRect& button : buttons) {
    EXPECT_EQ(button.Width(), buttons[0].Width());
    EXPECT_EQ(button.top, buttons[0].top);
  }
  // The widest label sets the width of all three buttons: its text plus 11 pixels.
  EXPECT_EQ(buttons[0].Width(), replaceWidth + 11);
  EXPECT_EQ(buttons[1].left - buttons[0].right, 5);
  EXPECT_EQ(buttons[2].left - buttons[1].right, 5);
  EXPECT_GT(clientRight, buttons[2].right) << "the row lies inside the box";
}

// The question stands centred on the window it asks for, as the screen
// shows it (its client area, the desktop drawing the frame), not on the
// screen.
TEST(CMultipleChoiceDlg, TheBoxStandsCentredOnItsOwner) {
  CWnd owner;
  // The owner has no frame, so its centre is 40 + 500 / 2 = 290 across and 30 + 400 / 2 = 230
  // down.
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 40, 30, 500, 400, nullptr, nullptr));
  Scripted<CMultipleChoiceDlg> box("Copy", "The file exists.", {"Replace", "Skip"}, &owner);
  CRect shown;
  box.onShown = [&](CMultipleChoiceDlg& self) {
    self.GetClientRect(&shown);
    self.ClientToScreen(&shown);
    ::SendMessage(self.GetDlgItem(1001)->m_hWnd, BM_CLICK, 0, 0);
  };
  EXPECT_EQ(box.DoModal(), 1001);
  // One pixel of tolerance allows for the halving of an odd width or height.
  EXPECT_NEAR(shown.CenterPoint().x, 290, 1);
  EXPECT_NEAR(shown.CenterPoint().y, 230, 1);
  owner.DestroyWindow();
}

TEST(CTessoMsgBox, EachButtonEndsWithItsOwnId) {
  for (int id : {CTessoMsgBox::kYesToAll, CTessoMsgBox::kYes, CTessoMsgBox::kNo, CTessoMsgBox::kNoToAll}) {
    Scripted<CTessoMsgBox> box("Overwrite all files?", nullptr);
    CString text;
    box.onShown = [&](CTessoMsgBox& self) {
      self.GetDlgItemText(CTessoMsgBox::kTextId, text);
      ::SendMessage(self.GetDlgItem(id)->m_hWnd, BM_CLICK, 0, 0);
    };
    EXPECT_EQ(box.DoModal(), id);
    EXPECT_EQ(text, CString("Overwrite all files?"));
  }
}

}  // namespace
