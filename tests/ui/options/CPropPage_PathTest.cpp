#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/files/PathConversion.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/ui/info/InfoBoxTestSupport.h"
#include "tests/ui/options/SheetDriver.h"
#include "ui/info/InformationTemplate.h"
#include "ui/options/COptiPropSheet.h"
#include "ui/options/CPropPage_Path.h"

namespace {

namespace fs = std::filesystem;
using C = CPropPage_Path;

CString DrivePath(const fs::path& linux) { return platform::ToDrivePath(linux.string()).c_str(); }

struct PathPage : C {
  std::vector<CString> refused;

 protected:
  void ShowInvalidPath(const CString& text) override { refused.push_back(text); }
};

TEST(CPropPage_Path, AFolderExistsAsADriveRootOrAnExistingFolder) {
  lumira::test::TempDir dir;
  dir.write("file.txt", "x");
  const CString folder = DrivePath(dir.path());
  const struct {
    CString text;
    bool exists;
  } rows[] = {
      {"C:", true},
      {"C:\\", true},
      {"c:\\", true},
      {folder, true},
      {folder + "\\\\", true},
      {folder + "/", true},
      {folder + "\\missing", false},
      {DrivePath(dir.path() / "file.txt"), false},
      {"C:\\x", false},
      {"abc", false},
      {"", false},
      {"Z:", false},
  };
  for (const auto& row : rows) EXPECT_EQ(C::IsExistingFolder(row.text), row.exists) << row.text.GetString();
}

// The five rows this program shows stand directly below one another, in
// template order.
TEST(CPropPage_Path, HiddenRowsLeaveNoGap) {
  PathPage page;
  COptiPropSheet sheet;
  sheet.AddPage(&page);
  std::vector<LONG> tops;
  std::vector<bool> shown;
  ui_test::RunSheet(sheet, [&] {
    for (int row : {C::kTemporary, C::kPhotoEditor, C::kVideos, C::kPhotos, C::kConvertedFiles}) {
      RECT r;
      page.GetDlgItem(C::kRows[row].edit)->GetWindowRect(&r);
      tops.push_back(r.top);
    }
    for (int row = 0; row < C::kRowCount; ++row)
      shown.push_back(page.GetDlgItem(C::kRows[row].edit)->IsWindowVisible());
    ui_test::PressSheetButton(sheet, IDCANCEL);
  });
  ASSERT_EQ(tops.size(), 5u);
  const LONG step = tops[1] - tops[0];
  EXPECT_GT(step, 0);
  // One row's height apart (dialog units round to a pixel either way).
  for (size_t i = 1; i < tops.size(); ++i) EXPECT_NEAR(tops[i] - tops[i - 1], step, 1) << i;
  EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false, true, false, true, false, false, true, false}));
}

// A shown folder that does not exist is refused when the page is left; a
// folder the routine would have to make and cannot is reported when the
// sheet applies. Either way the sheet stays open.
TEST(CPropPage_Path, FoldersThatCannotBeUsedKeepTheSheetOpen) {
  lumira::test::TempDir dir;
  dir.write("taken", "x");
  const CString good = DrivePath(dir.path());

  PathPage page;
  for (int row : {C::kPhotos, C::kVideos, C::kTemporary, C::kConvertedFiles}) page.m_values[row] = good;
  page.m_values[C::kPhotos] = good + "\\missing";
  page.m_values[C::kPlaylists] = DrivePath(dir.path() / "taken" / "albums");  // hidden, cannot be made

  CWinApp app;
  ui_test::TestApplication application;
  SetDialogApplication(&application);
  ui_test::TestMainWindow main;
  app.m_pMainWnd = &main;
  COptiPropSheet sheet;
  sheet.AddPage(&page);
  CString reported;
  const INT_PTR result = ui_test::RunSheet(sheet, [&] {
    ui_test::PressSheetButton(sheet, IDOK);
    EXPECT_EQ(page.refused, std::vector<CString>{good + "\\missing"});
    page.SetDlgItemText(C::kRows[C::kPhotos].edit, good);
    main.Later([&] {
      HWND box = ::FindWindow(nullptr, "Lumira");
      ASSERT_NE(box, nullptr);
      char text[1024] = {};
      ::GetDlgItemText(box, IDC_INFORMATION, text, sizeof text);
      reported = text;
      ui_test::Click(box, IDOK);
    });
    ui_test::PressSheetButton(sheet, IDOK);
    ui_test::PressSheetButton(sheet, IDCANCEL);
  });
  app.m_pMainWnd = nullptr;
  SetDialogApplication(nullptr);
  EXPECT_EQ(result, IDCANCEL) << "neither OK closed the sheet";
  EXPECT_GE(reported.Find("Could not create folder"), 0) << reported.GetString();
  EXPECT_EQ(page.m_values[C::kPhotos], good);
}

// The folders are kept in drive form, shown as Linux names them, and taken
// back from what the user typed: a Linux path or one from the home folder.
// Apply comes on with the user's first change: not with the page's own
// filling of its fields, nor with a field taking the focus.
TEST(CPropPage_Path, ApplyWaitsForTheUsersChange) {
  lumira::test::TempDir home;
  PathPage page;
  page.m_values[C::kPhotos] = DrivePath(home.path());
  COptiPropSheet sheet;
  sheet.AddPage(&page);
  BOOL opened = TRUE, focused = TRUE, typed = FALSE;
  ui_test::RunSheet(sheet, [&] {
    opened = page.IsModified();
    if (CWnd* edit = page.GetDlgItem(C::kRows[C::kPhotos].edit)) edit->SetFocus();
    focused = page.IsModified();
    page.SetDlgItemText(C::kRows[C::kPhotos].edit, home.path().c_str());
    typed = page.IsModified();
    ui_test::PressSheetButton(sheet, IDCANCEL);
  });
  EXPECT_FALSE(opened) << "the page as it opened";
  EXPECT_FALSE(focused) << "a field took the focus";
  EXPECT_TRUE(typed) << "a field's text changed";
}

TEST(CPropPage_Path, TheFoldersAreShownAndTypedInLinuxForm) {
  lumira::test::TempDir home;
  lumira::test::ScopedEnv homeVariable("HOME", home.path().string());
  for (const char* folder : {"Pictures", "Videos", "tmp"}) fs::create_directories(home.file(folder));
  PathPage page;
  for (int row : {C::kVideos, C::kTemporary, C::kConvertedFiles}) page.m_values[row] = DrivePath(home.file("tmp"));
  page.m_values[C::kPhotos] = DrivePath(home.file("Pictures"));
  COptiPropSheet sheet;
  sheet.AddPage(&page);
  CString shown;
  ui_test::RunSheet(sheet, [&] {
    page.GetDlgItemText(C::kRows[C::kPhotos].edit, shown);
    page.SetDlgItemText(C::kRows[C::kVideos].edit, "~/Videos");
    page.SetDlgItemText(C::kRows[C::kTemporary].edit, home.file("Pictures").c_str());
    ui_test::PressSheetButton(sheet, IDOK);
  });
  EXPECT_EQ(shown, CString(home.file("Pictures").c_str()));
  EXPECT_TRUE(page.refused.empty());
  EXPECT_EQ(page.m_values[C::kVideos], DrivePath(home.file("Videos")));
  EXPECT_EQ(page.m_values[C::kTemporary], DrivePath(home.file("Pictures")));
}

}  // namespace
