/*
 * These tests check how SyncExtensionTable brings T_Extension in line with the program's own list:
 * missing rows are added, missing bits are set in rows that exist, and further bits stay. The
 * first test looks at the table as MediaDbTestEnv leaves it; the others change rows with SQL, sync
 * once and read the result back through Row. The last test covers the key hash of CExtensionsMap,
 * which ignores case like the row lookup does.
 */
#include "mediadb/extensions/SyncExtensionTable.h"

#include <gtest/gtest.h>

#include "mediadb/extensions/CExtensionsMap.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"

namespace {

using mediadb::test::MediaDbTestEnv;
using rvdba::test::FakeDatabase;

// A single matching row comes back as two strings, flags first and media types second, with a
// database null shown as "<null>". The spelling must be the stored one: the row inserted as 'JPG'
// is read with Row("JPG").
std::vector<std::string> Row(const std::string& extension) {
  return FakeDatabase::Isql("SELECT C_ExtensionFlags, C_MediatypeFlags FROM T_Extension WHERE C_Extension='" +
                            extension + "';");
}

TEST(SyncExtensionTable, TheOpenBringsTheTableInLineWithTheProgramsList) {
  MediaDbTestEnv env;
  EXPECT_EQ(FakeDatabase::Isql("SELECT C_Extension FROM T_Extension WHERE C_Extension IN "
                               "('jpx','txt','xml','aus','vis');"),
            std::vector<std::string>{});
  struct Case {
    const char* extension;
    std::vector<std::string> flagsAndTypes;
  } cases[] = {
      {"mp3", {"1", "1"}},   {"jpg", {"1", "4"}},   {"avi", {"1", "2"}},
      {"zip", {"<null>", "0"}}, {"m3u", {"<null>", "8"}}, {"cda", {"<null>", "1"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Row(c.extension), c.flagsAndTypes) << c.extension;

  // The trace begins after the environment has opened the database, so it sees the second sync
  // alone. A table already in line must cause no commit.
  rvdba::test::StatementTrace trace;
  SyncExtensionTable();
  EXPECT_EQ(trace.Count("IRVDBExtension::Commit"), 0u) << trace.Text();
}

TEST(SyncExtensionTable, ExistingRowsAreFoundWithoutCaseAndKeepTheirExtraBits) {
  MediaDbTestEnv env;
  FakeDatabase::Execute("DELETE FROM T_Extension WHERE C_Extension IN ('jpg','wav')");
  // 12 is 8 + 4 and so already holds the 4 that jpg needs; the 8 has to survive.
  FakeDatabase::Execute("INSERT INTO T_Extension (C_ExtensionID, C_Extension, C_ExtensionFlags, C_MediatypeFlags) "
                        "VALUES (900, 'JPG', 1, 12)");
  // The flags go from 0 to 1, and the media types from 2 to 3, because wav's bit 1 joins the 2
  // that is already there.
  FakeDatabase::Execute("INSERT INTO T_Extension (C_ExtensionID, C_Extension, C_ExtensionFlags, C_MediatypeFlags) "
                        "VALUES (901, 'wav', 0, 2)");
  SyncExtensionTable();
  EXPECT_EQ(MediaDbTestEnv::Count("T_Extension WHERE UPPER(C_Extension)='JPG'"), 1);
  EXPECT_EQ(Row("JPG"), (std::vector<std::string>{"1", "12"}));
  EXPECT_EQ(Row("wav"), (std::vector<std::string>{"1", "3"})) << "only the missing bits are added";
}

// A catalogue made before the program knew the newer containers gains their
// rows on the next open; a row an earlier scan made without media types
// gets them.
TEST(SyncExtensionTable, AnOlderCatalogueGainsTheNewerContainers) {
  MediaDbTestEnv env;
  FakeDatabase::Execute("DELETE FROM T_Extension WHERE C_Extension IN ('mp4','flac','webm','mkv')");
  // Flags and media types are left null here, and the sync has to fill both.
  FakeDatabase::Execute("INSERT INTO T_Extension (C_ExtensionID, C_Extension) VALUES (902, 'mkv')");
  SyncExtensionTable();
  struct Case {
    const char* extension;
    std::vector<std::string> flagsAndTypes;
  } cases[] = {
      {"mp4", {"1", "2"}}, {"webm", {"1", "2"}}, {"mkv", {"1", "2"}}, {"flac", {"1", "1"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Row(c.extension), c.flagsAndTypes) << c.extension;
  // The mkv row was completed in place; a second row beside it would make this 2.
  EXPECT_EQ(MediaDbTestEnv::Count("T_Extension WHERE C_Extension='mkv'"), 1);
}

TEST(CExtensionsMap, KeysHashAndCompareWithoutCase) {
  EXPECT_EQ(CExtensionsMap::HashKey("jpg"), CExtensionsMap::HashKey("JPG"));
  // Letters go in upper case into bytes 0 to 3, and the fifth starts again at byte 0: the low byte
  // for "abcde" is 65 + 69 = 134.
  EXPECT_EQ(CExtensionsMap::HashKey("abcde"), 'A' + ('B' << 8) + ('C' << 16) + (static_cast<unsigned>('D') << 24) + 'E');
}

}  // namespace
