// The similarity search page counts the photos of its range as the
// catalogue holds them (real Firebird): "%d photos" for a period equals
// the catalogue's own count of the pictures taken in it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "faces/similarity/CLentixSearchDlg.h"
#include "fileinfo/search/CLentixSearchDescription.h"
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

}  // namespace
