#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files/PathConversion.h"
#include "platform/user/User.h"
#include "tests/support/TempDir.h"
#include "tests/ui/dialogs/ScriptedDialog.h"
#include "tests/ui/info/InfoBoxTestSupport.h"
#include "ui/info/InformationTemplate.h"
#include "ui/names/CNewDirectoryDlg.h"

namespace {

namespace fs = std::filesystem;
using ScriptedNewFolder = ui_test::ScriptedBox<CNewDirectoryDlg>;

CString Drive(const fs::path& path) { return platform::ToDrivePath(path.string()).c_str(); }

TEST(CNewDirectoryDlg, CreatesTheFolderWithoutTrailingDotsOrBlanks) {
  lumira::test::TempDir dir;
  const struct {
    const char* typed;
    const char* made;
  } rows[] = {
      {"Holiday.", "Holiday"},
      {"Beach ", "Beach"},
      {"Two\\Levels", "Two/Levels"},
      {"plain", "plain"},
  };
  for (const auto& row : rows) {
    ScriptedNewFolder dialog(Drive(dir.path()), nullptr);
    CString initialName, parent;
    dialog.onShown = [&](CNewDirectoryDlg& self) {
      self.GetDlgItemText(CFilenameDlg::kNameId, initialName);
      self.GetDlgItemText(CNewDirectoryDlg::kParentId, parent);
      ::SetDlgItemText(self.m_hWnd, CFilenameDlg::kNameId, row.typed);
      ui_test::Click(self.m_hWnd, IDOK);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK) << row.typed;
    EXPECT_EQ(initialName, CString("New folder"));
    EXPECT_EQ(parent, Drive(dir.path()));
    EXPECT_TRUE(fs::is_directory(dir.path() / row.made)) << row.typed;
    EXPECT_EQ(dialog.GetNewFolderPath(), std::string((Drive(dir.path()) + "\\").GetString()) +
                                             (std::string(row.made) == "Two/Levels" ? "Two\\Levels" : row.made));
  }
  EXPECT_FALSE(fs::exists(dir.path() / "Holiday."));
}

TEST(CNewDirectoryDlg, AFolderThatCannotBeMadeIsReportedAndTheDialogStaysOpen) {
  lumira::test::TempDir dir;
  dir.write("taken", "a file");
  CWinApp app;
  ui_test::TestApplication application;
  SetDialogApplication(&application);
  ui_test::TestMainWindow main;
  app.m_pMainWnd = &main;
  ScriptedNewFolder dialog(Drive(dir.path()), nullptr);
  CString shown;
  bool stillOpen = false;
  dialog.onShown = [&](CNewDirectoryDlg& self) {
    ::SetDlgItemText(self.m_hWnd, CFilenameDlg::kNameId, "taken");
    main.Later([&] {
      HWND box = ui_test::FindBox("Lumira");
      ASSERT_NE(box, nullptr);
      char text[1024] = {};
      ::GetDlgItemText(box, IDC_INFORMATION, text, sizeof text);
      shown = text;
      ui_test::Click(box, IDOK);
    });
    ui_test::Click(self.m_hWnd, IDOK);
    stillOpen = ::IsWindowVisible(self.m_hWnd);
    self.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  app.m_pMainWnd = nullptr;
  SetDialogApplication(nullptr);
  EXPECT_TRUE(stillOpen);
  EXPECT_GE(shown.Find("Could not create folder"), 0) << shown.GetString();
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "taken"));
}

TEST(CNewDirectoryDlg, TheCallersBufferGetsThePathCutToItsSize) {
  CNewDirectoryDlg dialog("C:\\Pictures", nullptr);
  char buffer[12] = {};
  dialog.GetNewFolderPath(buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "C:\\Pictures");
  std::string full = dialog.GetNewFolderPath();
  EXPECT_EQ(full, "C:\\Pictures\\New folder");
}

}  // namespace
