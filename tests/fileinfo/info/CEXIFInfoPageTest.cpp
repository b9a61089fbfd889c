/*
 * Checks the picture fields that CEXIFInfoPage reads: their values and order, the two columns in
 * which a CYVExifItem shows them, and the rows on the dialog's tab. The pictures are made on the
 * spot by the programs convert and exiftool, and a test is skipped where one is not installed.
 * FillExifList fills the page's field list from a path, and the tab's rows are then compared with
 * that same list.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/shell/ShellIconCache.h"
#include "fileinfo/info/CEXIFInfoPage.h"
#include "fileinfo/info/CFileInfoDlgEx.h"
#include "fileinfo/info/CYVExifItem.h"
#include "files/model/CFileInfoEx.h"
#include "files/model/MediaTypes.h"
#include "platform/display/Display.h"
#include "platform/user/CommonControls.h"
#include "platform/user/User.h"
#include "skin/treelist/CRV_RVTLCBaseListbox.h"
#include "mediadb/exif/ExifLibrary.h"
#include "platform/base/CRT.h"
#include "platform/files/PathConversion.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/ui/dialogs/ScriptedDialog.h"

namespace {

TEST(CEXIFInfoPage, ListsThePicturesFieldsByName) {
  lumira::test::TempDir dir;
  const std::string photo = dir.file("photo.jpg"), plain = dir.file("plain.jpg");
  int exitCode = 0;
  lumira::test::RunProgram({"convert", "-size", "16x16", "xc:gray", plain}, &exitCode);
  // 127 is the exit status a shell gives for a command it cannot find; it tells a missing program
  // from one that failed.
  if (exitCode == 127) GTEST_SKIP() << "convert is not installed";
  lumira::test::RunProgram({"convert", "-size", "16x16", "xc:gray", photo});
  // Two fields with known values go into one picture, while the plain one stays without them for
  // the empty case further down.
  lumira::test::RunProgram({"exiftool", "-q", "-overwrite_original", "-Make=Acme", "-Model=Snap 1", photo}, &exitCode);
  if (exitCode == 127) GTEST_SKIP() << "exiftool is not installed";
  // The library has to be there before the page reads fields, so the test stops here if it does
  // not load.
  ASSERT_TRUE(LoadExifLibrary());

  CEXIFInfoPage page;
  ASSERT_EQ(page.FillExifList(platform::ToDrivePath(photo).c_str()), 1);
  const auto& fields = page.Fields();
  bool make = false, model = false;
  // The test looks for the values and not for the field names, so it does not depend on how the
  // library words the names.
  for (const auto& field : fields) {
    make = make || field.second == "Acme";
    model = model || field.second == "Snap 1";
  }
  EXPECT_TRUE(make);
  EXPECT_TRUE(model);
  // Neighbours are compared without regard to case. Equal names may follow each other, hence "less
  // or equal".
  for (size_t i = 1; i < fields.size(); ++i)
    EXPECT_LE(_stricmp(fields[i - 1].first.c_str(), fields[i].first.c_str()), 0)
        << fields[i - 1].first << " before " << fields[i].first;

  // The next picture starts from an empty list; one without Exif leaves it
  // empty, as does a file that is not there.
  EXPECT_EQ(page.FillExifList(platform::ToDrivePath(plain).c_str()), 0);
  EXPECT_TRUE(page.Fields().empty());
  EXPECT_EQ(page.FillExifList(platform::ToDrivePath(dir.file("gone.jpg")).c_str()), 0);
  EXPECT_TRUE(page.Fields().empty());
}

TEST(CYVExifItem, ColumnOneIsTheNameAndTwoTheValue) {
  CYVExifItem item("ExposureTime", "1/250");
  const struct {
    const char* what;
    int column;
    int size;
    bool shown;
    const char* text;
  } cases[] = {
      {"the name", 1, 64, true, "ExposureTime"},
      {"the value", 2, 64, true, "1/250"},
      {"cut to the buffer, terminated", 1, 5, true, "Expo"},
      {"the hidden first column", 0, 64, false, ""},
      {"no fourth column", 3, 64, false, ""},
  };
  for (const auto& c : cases) {
    char buffer[64];
    // The buffer starts full of 'x' without a terminator. A refused column must therefore write an
    // empty string itself, or the comparison below would read the filling.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(item.GetColumnText(c.column, buffer, c.size), c.shown) << c.what;
    EXPECT_STREQ(buffer, c.text) << c.what;
  }
}

// The picture's "EXIF" tab of the information dialog shows the fields as
// rows of the tree-list, and only on that tab.
TEST(CEXIFInfoPage, TheExifTabShowsTheFieldsAsRows) {
  lumira::test::TempDir dir;
  const std::string photo = dir.file("photo.jpg");
  int exitCode = 0;
  lumira::test::RunProgram({"convert", "-size", "16x16", "xc:gray", photo}, &exitCode);
  if (exitCode == 127) GTEST_SKIP() << "convert is not installed";
  lumira::test::RunProgram({"exiftool", "-q", "-overwrite_original", "-Make=Acme", photo}, &exitCode);
  if (exitCode == 127) GTEST_SKIP() << "exiftool is not installed";
  // Started after the checks for the two programs, so a skipped test leaves no display running.
  lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  CFileInfoEx picture;
  picture.SetPath(platform::ToDrivePath(photo).c_str());
  picture.SetType(FileTypePicture);
  ui_test::ScriptedBox<CFileInfoDlgEx> dialog(nullptr);
  std::vector<std::string> rows;
  bool hiddenOnContents = false, shownOnExif = false;
  dialog.onShown = [&](CFileInfoDlgEx& self) {
    CRV_RVTLCBaseListbox* list = self.ExifPage().GetList();
    if (list && list->GetControlWindow()) {
      // Read before the tab changes: the list's window exists already but must not show on the tab
      // the dialog opens with.
      hiddenOnContents = !list->GetControlWindow()->IsWindowVisible();
      HWND tab = ::GetDlgItem(self.m_hWnd, CFileInfoDlgEx::kTab);
      ::SendMessage(tab, TCM_SETCURSEL, 1, 0);
      // TCM_SETCURSEL moves the selection without telling the parent, so the test sends the notice
      // that a click on the tab would have caused. Without it the dialog would not change its
      // page.
      NMHDR change{tab, static_cast<UINT_PTR>(CFileInfoDlgEx::kTab), TCN_SELCHANGE};
      ::SendMessage(self.m_hWnd, WM_NOTIFY, CFileInfoDlgEx::kTab, reinterpret_cast<LPARAM>(&change));
      shownOnExif = list->GetControlWindow()->IsWindowVisible();
      // Walks the top level of the list, from its first row along the siblings. Columns 1 and 2
      // are the name and the value; column 0 is the hidden one.
      for (CRV_RVTLCViewItem* row = list->GetFirstChildItem(nullptr); row; row = list->GetNextSiblingItem(row)) {
        char name[128] = {}, value[128] = {};
        row->GetColumnText(1, name, sizeof name);
        row->GetColumnText(2, value, sizeof value);
        rows.push_back(std::string(name) + "=" + value);
      }
    }
    ::SendMessage(::GetDlgItem(self.m_hWnd, IDCANCEL), BM_CLICK, 0, 0);
  };
  EXPECT_EQ(dialog.ShowFile(&picture, nullptr, nullptr), IDCANCEL);
  EXPECT_EQ(dialog.GetCurrentPage(), CFileInfoDlgEx::kExifPage);
  EXPECT_TRUE(hiddenOnContents);
  EXPECT_TRUE(shownOnExif);
  // Asserted because the loop below uses one index for both lists. The rows must also stand in the
  // order of the fields, not just hold the same ones.
  ASSERT_EQ(rows.size(), dialog.ExifPage().Fields().size());
  bool make = false;
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& field = dialog.ExifPage().Fields()[i];
    EXPECT_EQ(rows[i], field.first + "=" + field.second);
    make = make || field.second == "Acme";
  }
  EXPECT_TRUE(make);
  ClearShellIconCaches();  // the dialog's icons
  lumira::display::StopDisplay();
}

}  // namespace
