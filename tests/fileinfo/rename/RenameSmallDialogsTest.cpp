// The abbreviation dialog and the preset list on the headless display.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fileinfo/rename/CAbbrevDlg.h"
#include "fileinfo/rename/CPresetListDlg.h"
#include "fileinfo/rename/CRenamePresets.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/support/TempDir.h"
#include "tests/ui/dialogs/ScriptedDialog.h"

namespace {

using Abbreviations = std::map<std::string, std::string>;

class RenameDialogsTest : public ::testing::Test {
 protected:
  // The display runs from constructor to destructor, so it is there for as long as the dialogs
  // that the test bodies hold as locals.
  RenameDialogsTest() { lumira::display::StartDisplay(lumira::display::DisplayKind::Headless); }
  ~RenameDialogsTest() override { lumira::display::StopDisplay(); }
};

// Sent, not posted: the dialog has handled the click when this returns, and the next line can
// check the outcome.
void Click(HWND dialog, int id) { ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

std::vector<std::string> Entries(HWND list) {
  std::vector<std::string> lines;
  const int count = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // LB_GETTEXT takes no buffer size, so a list entry has to stay below 256 bytes.
    char text[256] = {};
    ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    lines.emplace_back(text);
  }
  return lines;
}

TEST_F(RenameDialogsTest, AbbreviationsAreInsertedRemovedAndPicked) {
  Abbreviations list = {{"A", "Alpha"}, {"B", "Beta"}, {"C", "Gamma"}};
  DWORD answer[CAbbrevDlg::kMaxAnswer] = {};
  ui_test::ScriptedBox<CAbbrevDlg> dialog(list, answer, nullptr);
  dialog.onShown = [&](CAbbrevDlg& self) {
    HWND box = ::GetDlgItem(self.m_hWnd, CAbbrevDlg::kListId);
    ::SetDlgItemText(self.m_hWnd, CAbbrevDlg::kAbbreviationId, "Cst");
    ::SetDlgItemText(self.m_hWnd, CAbbrevDlg::kTextId, "");
    Click(self.m_hWnd, CAbbrevDlg::kInsertId);
    EXPECT_FALSE(self.IsChanged()) << "an empty text inserts nothing";
    ::SetDlgItemText(self.m_hWnd, CAbbrevDlg::kTextId, "Lake Constance");
    // The refused insert must have left "Cst" in its edit, since only the text is filled in again
    // before this second try.
    Click(self.m_hWnd, CAbbrevDlg::kInsertId);
    EXPECT_EQ(Entries(box), (std::vector<std::string>{"\"A\" <--> \"Alpha\"", "\"B\" <--> \"Beta\"",
                                                     "\"C\" <--> \"Gamma\"", "\"Cst\" <--> \"Lake Constance\""}));
    char text[32] = {};
    ::GetDlgItemText(self.m_hWnd, CAbbrevDlg::kAbbreviationId, text, sizeof text);
    EXPECT_STREQ(text, "") << "the edits are emptied";
    // Removing two entries removes exactly their pairs.
    ::SendMessage(box, LB_SETSEL, TRUE, 0);
    ::SendMessage(box, LB_SETSEL, TRUE, 2);
    // Entries 0 and 2 are A and C. Were A removed first and index 2 used afterwards, it would name
    // Cst, because the later entries have moved up by one.
    Click(self.m_hWnd, CAbbrevDlg::kRemoveId);
    EXPECT_EQ(list, (Abbreviations{{"B", "Beta"}, {"Cst", "Lake Constance"}}));
    // The second entry picked: its position.
    ::SendMessage(box, LB_SETSEL, TRUE, 1);
    // B and Cst are left, so entry 1 is Cst. Select closes the dialog with IDOK and puts the
    // zero-based position 1 into answer.
    Click(self.m_hWnd, CAbbrevDlg::kSelectId);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(dialog.IsChanged());
  EXPECT_EQ(dialog.GetAnswerCount(), 1);
  EXPECT_EQ(answer[0], 1u);
  EXPECT_EQ(CAbbrevDlg::HashEntry("", ""), 0xFFFFFFFFu);
  // The second text goes on at the byte position where the first one ended: 0x61 at bit 0 and 0x62
  // at bit 8 give 0xFFFF9D9E. That is why {"a", "bc"} and {"ab", "c"} further down share a value.
  EXPECT_EQ(CAbbrevDlg::HashEntry("a", "b"), 0xFFFFFFFFu ^ 0x61u ^ (0x62u << 8));
  EXPECT_EQ(CAbbrevDlg::HashEntry("\xE9", ""), 0xFFFFFFFFu ^ 0xFFFFFFE9u) << "bytes widen with their sign";

  // Select with nothing picked answers 0.
  ui_test::ScriptedBox<CAbbrevDlg> none(list, answer, nullptr);
  none.onShown = [&](CAbbrevDlg& self) { Click(self.m_hWnd, CAbbrevDlg::kSelectId); };
  EXPECT_EQ(none.DoModal(), IDOK);
  EXPECT_EQ(none.GetAnswerCount(), 0);

  // Pairs whose texts join alike share a value; each entry still names its
  // own pair.
  Abbreviations alike = {{"a", "bc"}, {"ab", "c"}, {"x", "y"}};
  ui_test::ScriptedBox<CAbbrevDlg> same(alike, answer, nullptr);
  same.onShown = [&](CAbbrevDlg& self) {
    HWND box = ::GetDlgItem(self.m_hWnd, CAbbrevDlg::kListId);
    ::SendMessage(box, LB_SETSEL, TRUE, 1);
    // Entry 1 is {"ab", "c"}, whose value equals that of entry 0. Finding the pair by value alone
    // could erase {"a", "bc"} instead.
    Click(self.m_hWnd, CAbbrevDlg::kRemoveId);
    EXPECT_EQ(alike, (Abbreviations{{"a", "bc"}, {"x", "y"}}));
    ::SendMessage(box, LB_SETSEL, TRUE, 1);
    Click(self.m_hWnd, CAbbrevDlg::kSelectId);
  };
  EXPECT_EQ(same.DoModal(), IDOK);
  ASSERT_EQ(same.GetAnswerCount(), 1);
  EXPECT_EQ(answer[0], 1u);
}

TEST_F(RenameDialogsTest, ThePresetListKeepsItsChangesOnOkOnly) {
  lumira::test::TempDir dir;
  dir.write("RenPresets.svd", "A\r\n[N]\r\nB\r\n[T]\r\nC\r\n[C]\r\n");
  const std::string path = platform::ToDrivePath(dir.file("RenPresets.svd"));
  const std::string before = dir.read(dir.file("RenPresets.svd"));
  // Cancel has to run first: it must leave the file untouched, and the run with OK then starts
  // from the same three presets.
  for (const bool ok : {false, true}) {
    std::string maskAfterDelete;
    {
      // The dialog is destroyed at the end of this inner block, before the file is read, so
      // whatever it writes on its way out is seen as well.
      ui_test::ScriptedBox<CPresetListDlg> dialog(nullptr, path.c_str());
      dialog.onShown = [&](CPresetListDlg& self) {
        HWND box = ::GetDlgItem(self.m_hWnd, CPresetListDlg::kListId);
        char text[64] = {};
        ::GetDlgItemText(self.m_hWnd, CPresetListDlg::kMaskId, text, sizeof text);
        EXPECT_STREQ(text, "[N]") << "the first preset is shown";
        ::SetDlgItemText(self.m_hWnd, CPresetListDlg::kMaskId, "[N]-x");
        // Deleting the last entry shows the new last one.
        ::SendMessage(box, LB_SETCURSEL, 2, 0);
        // LB_SETCURSEL sends no notification to the parent, so the handler that a user's click
        // would reach is called by hand.
        self.OnSelChange();
        Click(self.m_hWnd, CPresetListDlg::kDeleteId);
        ::GetDlgItemText(self.m_hWnd, CPresetListDlg::kMaskId, text, sizeof text);
        maskAfterDelete = text;
        // C at index 2 is gone, leaving two entries, so the selection falls back to index 1, which
        // is B with the mask [T].
        EXPECT_EQ(::SendMessage(box, LB_GETCURSEL, 0, 0), 1);
        Click(self.m_hWnd, ok ? IDOK : IDCANCEL);
      };
      dialog.DoModal();
    }
    EXPECT_EQ(maskAfterDelete, "[T]");
    if (!ok) EXPECT_EQ(dir.read(dir.file("RenPresets.svd")), before) << "Cancel changes nothing";
  }
  // The new mask was typed for A before the selection moved to C, and it still has to arrive in
  // the file under A.
  EXPECT_EQ(dir.read(dir.file("RenPresets.svd")), "A\r\n[N]-x\r\nB\r\n[T]\r\n");
}

}  // namespace
