#include <gtest/gtest.h>

#include <cstring>

#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/ui/dialogs/ScriptedDialog.h"
#include "tests/ui/info/InfoBoxTestSupport.h"
#include "ui/names/CFilenameDlg.h"

namespace {

using ScriptedName = ui_test::ScriptedBox<CFilenameDlg>;

HWND SchemeEdit(HWND dialog) { return ::GetDlgItem(::GetDlgItem(dialog, CFilenameDlg::kSchemeListId), kComboEditId); }

TEST(CFilenameDlg, TheSchemeListGivesTheTypedNameOrTheChosenScheme) {
  const struct {
    const char* what;
    const char* selected;  // null: nothing selected
    int scheme;
    const char* name;
  } rows[] = {
      {"typed name", nullptr, CFilenameDlg::kTypedNameScheme, "My mix"},
      {"album title whatever the edit part shows", "Album title", 3, "Album title"},
      {"artist title", "Artist title", 7, "Artist title"},
  };
  for (const auto& row : rows) {
    ScriptedName dialog("start", nullptr, true);
    bool listShown = false, editHidden = false;
    int entries = 0;
    dialog.onShown = [&](CFilenameDlg& self) {
      HWND list = ::GetDlgItem(self.m_hWnd, CFilenameDlg::kSchemeListId);
      listShown = ::IsWindowVisible(list);
      editHidden = !::IsWindowVisible(::GetDlgItem(self.m_hWnd, CFilenameDlg::kNameId));
      entries = static_cast<int>(::SendMessage(list, CB_GETCOUNT, 0, 0));
      if (row.selected)
        ::SendMessage(list, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(row.selected));
      else
        ::SetWindowText(SchemeEdit(self.m_hWnd), row.name);
      ui_test::Click(self.m_hWnd, IDOK);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK) << row.what;
    EXPECT_TRUE(listShown) << row.what;
    EXPECT_TRUE(editHidden) << row.what;
    EXPECT_EQ(entries, 6) << "schemes 2 to 7";
    EXPECT_EQ(dialog.GetScheme(), row.scheme) << row.what;
    if (!row.selected) {
      EXPECT_EQ(dialog.GetFileNameString(), CString(row.name)) << row.what;
    }
  }
}

TEST(CFilenameDlg, PlainNameCaptionAndPrompt) {
  ScriptedName dialog("Holiday", nullptr, false);
  dialog.SetCaption("Rename");
  dialog.SetPrompt("New name:");
  CString caption, prompt, captionLater, selected;
  dialog.onShown = [&](CFilenameDlg& self) {
    self.GetWindowText(caption);
    self.GetDlgItemText(CFilenameDlg::kPromptId, prompt);
    self.SetCaption("Changed");
    self.GetWindowText(captionLater);
    ::SetDlgItemText(self.m_hWnd, CFilenameDlg::kNameId, "Seaside 2024");
    ui_test::Click(self.m_hWnd, IDOK);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(caption, CString("Rename"));
  EXPECT_EQ(captionLater, CString("Changed"));
  EXPECT_EQ(prompt, CString("New name:"));
  EXPECT_EQ(dialog.GetFileNameString(), CString("Seaside 2024"));
  EXPECT_EQ(dialog.GetScheme(), CFilenameDlg::kTypedNameScheme);
}

TEST(CFilenameDlg, WithoutACaptionTheProductNameIsShown) {
  ui_test::TestApplication application;
  SetDialogApplication(&application);
  ScriptedName dialog("", nullptr, false);
  CString caption;
  dialog.onShown = [&](CFilenameDlg& self) {
    self.GetWindowText(caption);
    self.EndDialog(IDCANCEL);
  };
  dialog.DoModal();
  SetDialogApplication(nullptr);
  EXPECT_EQ(caption, CString("Lumira"));
}

TEST(CFilenameDlg, GetFileNameFillsTheCallersBufferAndCutsToItsSize) {
  CFilenameDlg dialog("abcdefg", nullptr, false);
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  dialog.GetFileName(buffer, 5);
  EXPECT_STREQ(buffer, "abcd");
  EXPECT_EQ(buffer[5], 'x') << "nothing written beyond the size";
  dialog.GetFileName(buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "abcdefg");
  dialog.GetFileName(nullptr, 5);
  dialog.GetFileName(buffer, 0);
}

}  // namespace
