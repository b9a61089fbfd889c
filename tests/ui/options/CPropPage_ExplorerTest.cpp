/*
 * Tests the page for thumbnail cache settings against an in-memory implementation of the cache
 * interface. The page reads its fields from that object and writes them back on OK or Apply, so
 * the tests compare the object's state after the sheet closes. They cover which settings are
 * written, when cache files are moved, how folders are converted between drive and Linux form, and
 * which sizes are refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/PathConversion.h"
#include "platform/user/InputInjection.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/ui/options/SheetDriver.h"
#include "ui/options/COptiPropSheet.h"
#include "ui/options/CPropPage_Explorer.h"
#include "ui/options/IThumbnailCacheOptions.h"

namespace {

using E = CPropPage_Explorer;

// The cache manager's settings, kept by the test.
class Cache : public IThumbnailCacheOptions {
 public:
  bool IsCacheOn() override { return on; }
  void SetCacheOn(bool value) override { on = value; }
  bool IsCentral() override { return central; }
  void SetCentral(bool value) override { central = value; }
  CString GetCentralFolder() override { return folder; }
  void SetCentralFolder(const CString& value) override { folder = value; }
  bool IsLimitOn() override { return limit; }
  void SetLimitOn(bool value) override { limit = value; }
  int GetMaxSizeGB() override { return size; }
  void SetMaxSizeGB(int value) override { size = value; }
  // The same count is reported for whatever folder is asked about; a test sets it to choose
  // between an empty and a filled cache.
  unsigned CountCacheFiles(const CString&) override { return files; }
  void MoveCacheFiles(const CString& from, const CString& to) override {
    // Noted as "from>to", so one string comparison checks both folders and their direction.
    moves.push_back(std::string(from) + ">" + std::string(to));
  }

  bool on = true;
  bool central = true;
  CString folder = "C:\\cache";
  bool limit = true;
  int size = 4;
  unsigned files = 0;
  std::vector<std::string> moves;
};

// Agrees to every move and notes the number of files offered, so the question appears in no
// window.
struct ExplorerPage : E {
  using E::E;
  std::vector<unsigned> asked;

 protected:
  bool AskMoveCacheFiles(unsigned count) override {
    asked.push_back(count);
    return true;
  }
};

TEST(CPropPage_Explorer, SwitchingTheCacheOffChangesNothingElse) {
  Cache cache;
  ExplorerPage page(&cache);
  COptiPropSheet sheet;
  sheet.AddPage(&page);
  BOOL applyBefore = TRUE, applyAfter = FALSE, sizeEnabled = TRUE;
  ui_test::RunSheet(sheet, [&] {
    applyBefore = ::IsWindowEnabled(::GetDlgItem(sheet.m_hWnd, ID_APPLY_NOW));
    // This change is made first on purpose: the cache is then switched off, and the mode chosen
    // here must not reach the cache object.
    ui_test::PressButton(page, E::kLocalRadio);
    ui_test::PressButton(page, E::kUseCacheCheck);
    applyAfter = ::IsWindowEnabled(::GetDlgItem(sheet.m_hWnd, ID_APPLY_NOW));
    // The size limit is on in the cache object, so the edit can only be disabled because the cache
    // itself was switched off.
    sizeEnabled = page.GetDlgItem(E::kMaxSizeEdit)->IsWindowEnabled();
    ui_test::PressSheetButton(sheet, IDOK);
  });
  EXPECT_FALSE(applyBefore);
  EXPECT_TRUE(applyAfter);
  EXPECT_FALSE(sizeEnabled);
  EXPECT_FALSE(cache.on);
  EXPECT_TRUE(cache.central) << "mode, folder and limit stay as they were";
  EXPECT_EQ(cache.folder, CString("C:\\cache"));
  EXPECT_TRUE(cache.limit);
  EXPECT_EQ(cache.size, 4);
}

TEST(CPropPage_Explorer, ApplyingSetsModeLimitAndANewFolder) {
  const struct {
    const char* what;
    unsigned files;
    // One entry for each question asked. With no files both lists stay empty, yet the new folder
    // must still be stored.
    std::vector<unsigned> asked;
    std::vector<std::string> moves;
  } rows[] = {
      {"an empty old folder asks nothing", 0, {}, {}},
      {"cache files are offered for moving", 3, {3}, {"C:\\cache>C:\\new"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Cache cache;
    cache.files = row.files;
    ExplorerPage page(&cache);
    COptiPropSheet sheet;
    sheet.AddPage(&page);
    ui_test::RunSheet(sheet, [&] {
      page.SetDlgItemText(E::kFolderEdit, "C:\\new");
      page.SetDlgItemText(E::kMaxSizeEdit, "12");
      ui_test::PressButton(page, E::kLocalRadio);
      // Apply writes the settings and leaves the sheet open. The Cancel after it only closes the
      // sheet, so the values checked below must come from Apply.
      ui_test::PressSheetButton(sheet, ID_APPLY_NOW);
      ui_test::PressSheetButton(sheet, IDCANCEL);
    });
    EXPECT_EQ(page.asked, row.asked);
    EXPECT_EQ(cache.moves, row.moves);
    EXPECT_EQ(cache.folder, CString("C:\\new"));
    EXPECT_FALSE(cache.central);
    EXPECT_EQ(cache.size, 12);
  }
}

// The cache folder is kept in drive form but shown as Linux names it, and
// a folder typed from the home folder is taken.
TEST(CPropPage_Explorer, TheCacheFolderIsShownAndTypedInLinuxForm) {
  lumira::test::TempDir home;
  // Points the home folder at the temporary one for the length of the test, so that "~" below has
  // a known meaning.
  lumira::test::ScopedEnv homeVariable("HOME", home.path().string());
  Cache cache;
  // Stored in drive form, as the page expects from the cache; the edit has to show the Linux path
  // it was made from.
  cache.folder = platform::ToDrivePath(home.file(".cache/Lumira")).c_str();
  ExplorerPage page(&cache);
  COptiPropSheet sheet;
  sheet.AddPage(&page);
  CString shown;
  ui_test::RunSheet(sheet, [&] {
    page.GetDlgItemText(E::kFolderEdit, shown);
    // Typed "~/thumbs" has to be expanded with HOME first and then converted, giving the drive
    // form of the thumbs folder in the temporary home.
    page.SetDlgItemText(E::kFolderEdit, "~/thumbs");
    ui_test::PressSheetButton(sheet, IDOK);
  });
  EXPECT_EQ(shown, CString(home.file(".cache/Lumira").c_str()));
  EXPECT_EQ(cache.folder, CString(platform::ToDrivePath(home.file("thumbs")).c_str()));
}

TEST(CPropPage_Explorer, SizesOutsideOneToATerabyteAreRefused) {
  // The nearest values outside 1 to 1024 GB.
  for (const char* size : {"0", "1025"}) {
    SCOPED_TRACE(size);
    Cache cache;
    ExplorerPage page(&cache);
    COptiPropSheet sheet;
    sheet.AddPage(&page);
    const INT_PTR result = ui_test::RunSheet(sheet, [&] {
      page.SetDlgItemText(E::kMaxSizeEdit, size);
      // Queued ahead of OK, because the refusal opens a modal message box and the press of OK
      // returns only after that box is closed.
      lumira::user::InjectKey(VK_RETURN, true);
      lumira::user::InjectKey(VK_RETURN, false);
      ui_test::PressSheetButton(sheet, IDOK);
      ui_test::PressSheetButton(sheet, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    // The 4 GB from the start remain: a refused page must not have written its size.
    EXPECT_EQ(cache.size, 4);
  }
}

TEST(CPropPage_Explorer, AStoredPlayLevelOutsideTheThreeShowsNoRadio) {
  Cache cache;
  ExplorerPage page(&cache);
  // Matches none of the three radios. The page must neither tick a default nor replace the stored
  // value when OK is pressed.
  page.m_commentaryPlayback = -1;
  COptiPropSheet sheet;
  sheet.AddPage(&page);
  int checked = 0;
  ui_test::RunSheet(sheet, [&] {
    for (int id : {E::kAlwaysPlayRadio, E::kAlbumOnlyRadio, E::kNeverPlayRadio})
      checked += page.IsDlgButtonChecked(id) == BST_CHECKED ? 1 : 0;
    ui_test::PressSheetButton(sheet, IDOK);
  });
  EXPECT_EQ(checked, 0);
  EXPECT_EQ(page.m_commentaryPlayback, -1);
}

}  // namespace
