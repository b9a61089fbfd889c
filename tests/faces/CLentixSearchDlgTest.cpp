// The similarity search page counts the photos of its range as the
// catalogue holds them (real Firebird): "%d photos" for a period equals
// the catalogue's own count of the pictures taken in it. In the search
// dialog it is the page a chosen photo opens on.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/shell/ShellIconCache.h"
#include "faces/dialogs/RegisterFaceDialogs.h"
#include "faces/similarity/CLentixSearchDlg.h"
#include "fileinfo/search/CFileSearchEx.h"
#include "fileinfo/search/CLentixSearchDescription.h"
#include "fileinfo/search/ISearchPage.h"
#include "mainwnd/window/IFaceRecognition.h"
#include "platform/display/Display.h"
#include "platform/user/User.h"
#include "tests/ui/dialogs/ScriptedDialog.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/support/TempDir.h"

namespace {

using mediadb::test::MediaDbTestEnv;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

SYSTEMTIME Day(WORD year, WORD month, WORD day) {
  SYSTEMTIME t{};
  t.wYear = year, t.wMonth = month, t.wDay = day;
  return t;
}

TEST(CLentixSearchDlgTest, ThePeriodsPhotoCountIsTheCataloguesCount) {
  MediaDbTestEnv env;
  const std::string photo = ReadFile(std::string(FACES_PHOTOS) + "/astronaut.jpg");
  ASSERT_FALSE(photo.empty());
  const struct {
    const char* name;
    const char* taken;
  } photos[] = {
      // The catalogue keeps a time as YYYYMMDDhhmmss and four digits more.
      {"winter.jpg", "202601151200000000"}, {"summer.jpg", "202606011200000000"}, {"autumn.jpg", "202510011200000000"}};
  for (const auto& p : photos) {
    const std::string path = env.File("mnt/disk", "D:", std::string("Photos/") + p.name, photo);
    mediadb::test::Record record;
    env.ReadFromDisk(path, record.get());
    ASSERT_TRUE(env.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr)) << p.name;
    MediaDbTestEnv::IsqlValue(std::string("UPDATE T_Files SET C_MediaCreationTm = ") + p.taken +
                              " WHERE C_RefFilenameID = (SELECT C_FilenameID FROM T_Filename WHERE C_Filename = '" +
                              p.name + "'); COMMIT; SELECT 1 FROM RDB$DATABASE;");
  }
  const struct {
    SYSTEMTIME lo, hi;
    const char *loValue, *hiValue;
    const char* what;
  } periods[] = {
      {Day(2026, 1, 1), Day(2026, 12, 31), "202601010000000000", "202612310000000000", "this year: two photos"},
      {Day(2025, 1, 1), Day(2026, 12, 31), "202501010000000000", "202612310000000000", "two years: all three"},
      {Day(2024, 1, 1), Day(2024, 12, 31), "202401010000000000", "202412310000000000", "a year without photos"},
  };
  for (const auto& period : periods) {
    CLentixSearchDlg page(nullptr);
    CLentixSearchDescription* stored = new CLentixSearchDescription();
    stored->m_range = CLentixSearchDescription::kPeriod;
    stored->m_loDate = period.lo;
    stored->m_hiDate = period.hi;
    page.LoadFromDescription(stored);
    stored->Release();
    const std::string counted = MediaDbTestEnv::IsqlValue(
        std::string("SELECT COUNT(*) FROM T_Files WHERE C_MediaCreationTm >= ") + period.loValue +
        " AND C_MediaCreationTm <= " + period.hiValue + ";");
    EXPECT_EQ(std::to_string(page.GetShownCount()), counted) << period.what;
  }
}

// The face recognition's page joins the search dialog: a photo chosen when
// the dialog opens makes it the page shown, with the photo as the sample;
// a song shows the database page, a page asked for that page. A search that cannot be
// made keeps the dialog open without a result.
TEST(CLentixSearchDlgTest, TheSearchDialogOpensOnTheSimilarPhotoPageForAPhoto) {
  MediaDbTestEnv env;
  lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  RegisterFaceDialogs();
  const std::string photo = ReadFile(std::string(FACES_PHOTOS) + "/astronaut.jpg");
  ASSERT_FALSE(photo.empty());
  mediadb::test::Record picture, song;
  env.ReadFromDisk(env.File("mnt/disk", "D:", "Photos/astronaut.jpg", photo), picture.get());
  env.ReadFromDisk(env.File("mnt/disk", "D:", "Music/song.mp3", "not really a song"), song.get());
  const struct {
    const char* what;
    CFileInfo* selected;
    int requested;
    int shown;
  } cases[] = {
      {"a photo chosen", picture.get(), 0, 1106},
      {"a song chosen", song.get(), 0, 24138},
      {"the hard-disk page asked for", picture.get(), 24137, 24137},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto* input = new CFileSearchDescriptionBase();
    input->SetFileRecord(c.selected);
    ui_test::ScriptedBox<CFileSearchEx> dialog(input, nullptr);
    input->Release();
    dialog.m_requestedPage = c.requested;
    bool stayedOpen = false;
    dialog.onShown = [&](CFileSearchEx& self) {
      EXPECT_EQ(self.PageIds(), (std::vector<int>{1106, 24138, 24137, 24153}));
      ISearchPage* similar = self.SimilarPhotoPage();
      ASSERT_NE(similar, nullptr);
      HWND page = similar->Window().m_hWnd;
      EXPECT_EQ(::IsWindowVisible(page) != FALSE, c.shown == 1106);
      EXPECT_EQ(::IsWindowVisible(self.HardDiskPage().m_hWnd) != FALSE, c.shown == 24137);
      EXPECT_EQ(::IsWindowVisible(self.DatabasePage().m_hWnd) != FALSE, c.shown == 24138);
      if (c.shown == 1106) {
        char name[260] = {};
        ::GetDlgItemText(page, CLentixSearchDlg::kSampleName, name, sizeof name);
        EXPECT_STREQ(name, "astronaut.jpg");
        // The catalogue holds no photo database to search.
        self.OnOK();
        stayedOpen = ::IsWindow(self.m_hWnd) && self.GetResult() == nullptr;
      }
      self.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    if (c.shown == 1106) EXPECT_TRUE(stayedOpen) << "a failed search keeps the dialog open";
  }
  SetSimilarPhotoSearchPageMaker(nullptr);
  SetFaceRecognition(nullptr);
  ClearShellIconCaches();  // the sample's icon
  lumira::display::StopDisplay();
}

}  // namespace
