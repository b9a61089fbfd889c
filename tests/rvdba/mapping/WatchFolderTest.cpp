/*
 * Checks that marking and unmarking a watch folder changes the flags in its folder row and starts
 * the background program. FlagsOf reads the row straight from the database, and BackgroundProgram
 * collects the arguments of the starts, so the two effects are checked apart. The start count runs
 * on through a test, which is why WaitForStarts is asked for 1, then 2, then 3.
 */
#include "rvdba/mapping/RVDBWatchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mapping/CDBDirectory.h"
#include "tests/rvdba/mapping/MappingTestEnv.h"

namespace rvdba {
namespace {

using test::BackgroundProgram;
using test::CommitFolder;
using test::FakeDatabase;
using test::FakeDrives;

int64_t FlagsOf(const std::string& folder) {
  return FakeDatabase::Scalar("SELECT C_DirectoryFlags FROM T_Directory WHERE C_Directory='" + folder + "'");
}

TEST(WatchFolder, MarkingSetsTheFlagClearsVisibilityAndTellsTheBackgroundProgram) {
  FakeDrives drives;
  FakeDatabase database;
  BackgroundProgram korp;
  const int32_t id = CommitFolder("C:\\W\\");
  FakeDatabase::Execute("UPDATE T_Directory SET C_DirectoryFlags=3+256 WHERE C_DirectoryID=" + std::to_string(id));

  EXPECT_EQ(RVDBAddWatchFolder("C:\\W\\"), RVDB_OK);
  // From 3+256 = 259 the low two bits go, 256 stays and 0x10000 is added, which gives 65792.
  EXPECT_EQ(FlagsOf("\\W\\"), 0x10000 + 256);
  EXPECT_EQ(korp.WaitForStarts(1), std::vector<std::string>{"[/watchdirchanged]"});

  FakeDatabase::Execute("UPDATE T_Directory SET C_DirectoryFlags=65536+3 WHERE C_DirectoryID=" + std::to_string(id));
  EXPECT_EQ(RVDBRemoveWatchFolder("C:\\W\\"), RVDB_OK);
  EXPECT_EQ(FlagsOf("\\W\\"), 3) << "unmarking keeps the visibility bits";
  EXPECT_EQ(korp.WaitForStarts(2).size(), 2u);

  // A folder without a row gets one, marked.
  EXPECT_EQ(RVDBAddWatchFolder("C:\\New\\"), RVDB_OK);
  EXPECT_EQ(FlagsOf("\\New\\"), 0x10000);
  EXPECT_EQ(korp.WaitForStarts(3).size(), 3u);
}

TEST(WatchFolder, AFailedMarkingStillTellsTheBackgroundProgram) {
  FakeDrives drives;
  FakeDatabase database;
  BackgroundProgram korp;
  const int32_t id = CommitFolder("C:\\Ex\\");
  FakeDatabase::Execute("UPDATE T_Directory SET C_DirectoryFlags=" + std::to_string(CDBDirectory::kExcluded) +
                        " WHERE C_DirectoryID=" + std::to_string(id));
  // The exclusion sits on the parent \Ex\, yet it refuses the folder below, and no row is made for
  // that folder.
  EXPECT_EQ(RVDBAddWatchFolder("C:\\Ex\\Below\\"), RVDB_E_EXCLUDED);
  EXPECT_EQ(FakeDatabase::Scalar("SELECT COUNT(*) FROM T_Directory WHERE C_Directory='\\Ex\\Below\\'"), 0);
  EXPECT_EQ(korp.WaitForStarts(1), std::vector<std::string>{"[/watchdirchanged]"});
}

}  // namespace
}  // namespace rvdba
