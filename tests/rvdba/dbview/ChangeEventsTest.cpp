/*
 * Checks how a watched read reports row changes that another attachment commits. One test watches
 * the folder of the first of two files, then inserts, updates and deletes rows and looks at the
 * messages a window collects; their wParam tells the kind of change, 1 for an insert, 2 for an
 * update and 4 for a delete. Triggers are counted in the system table to show that they come with
 * the watch and go with the read. The other test shows that a read without a condition refuses to
 * be watched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBRead.h"
#include "tests/rvdba/dbview/ViewTestEnv.h"
#include "tests/rvdba/support/Ref.h"

namespace rvdba {
namespace {

using test::ExecuteElsewhere;
using test::FakeDatabase;
using test::FakeDrives;
using test::MessageWindow;
using test::Ref;
using test::WriteFile;

constexpr UINT kListChanged = 1361;

int64_t DynamicTriggers() {
  // STARTING WITH compares literally, so the underscores are not wildcards as they would be in
  // LIKE.
  return FakeDatabase::Scalar("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME STARTING WITH 'DYN_SEL_'");
}

// A T_Files row for the file name of `nameOf` in the folder of `folderOf`.
std::string InsertCopy(int32_t nameOf, int32_t folderOf) {
  // The subselects borrow the name and folder ids of existing rows, so both rows must still be
  // there when this runs; InsertCopy(photo, other) gives a row for D:\Other\a.jpg.
  return "INSERT INTO T_Files(C_FileID,C_RefFilenameID,C_RefDirectoryID,C_LastWriteTime,C_FileFlags) VALUES "
         "(GEN_ID(G_PrimFileID,1),(SELECT C_RefFilenameID FROM T_Files WHERE C_FileID=" +
         std::to_string(nameOf) + "),(SELECT C_RefDirectoryID FROM T_Files WHERE C_FileID=" +
         std::to_string(folderOf) + "),0,0)";
}

TEST(ChangeEvents, AWatchedReadHearsOfMatchingInsertsWatchedUpdatesAndDeletes) {
  FakeDrives drives;
  FakeDatabase database;
  const int32_t photo = WriteFile(drives, "Photos", "a.jpg");
  const int32_t other = WriteFile(drives, "Other", "o.jpg");
  Ref<IRVDBCondition> folder;
  ASSERT_EQ(RVDBCreateDirectoryCondition(&folder.p, "D:\\Photos"), RVDB_OK);
  MessageWindow window;
  {
    Ref<IRVDBRead> read;
    ASSERT_EQ(RVDBCreateRead(folder.p, &read.p), RVDB_OK);
    ASSERT_EQ(read->AddColumnOfInterest(RVDBF_C_FileID | RVDBF_C_Title, 0), RVDB_OK);
    ASSERT_EQ(read->WatchEvent(7, window.Handle(), kListChanged), RVDB_OK);
    EXPECT_EQ(DynamicTriggers(), 3);
    // A second call changes only the target.
    ASSERT_EQ(read->WatchEvent(7, window.Handle(), kListChanged), RVDB_OK);
    EXPECT_EQ(DynamicTriggers(), 3);

    // The insert elsewhere does not match; the title that was NULL does.
    ExecuteElsewhere({InsertCopy(photo, other)});
    ExecuteElsewhere({"UPDATE T_Files SET C_Title='Sea' WHERE C_FileID=" + std::to_string(photo)});
    ASSERT_TRUE(window.WaitFor(kListChanged, 2));
    EXPECT_EQ(std::count(window.Received().begin(), window.Received().end(), 1), 0) << "non-matching insert";
    EXPECT_EQ(window.LastLParam(), reinterpret_cast<LPARAM>(read.p));

    ExecuteElsewhere({InsertCopy(other, photo)});
    EXPECT_TRUE(window.WaitFor(kListChanged, 1));
    // Back to NULL is a change as well.
    const size_t before = window.Received().size();
    ExecuteElsewhere({"UPDATE T_Files SET C_Title=NULL WHERE C_FileID=" + std::to_string(photo)});
    ASSERT_TRUE(window.WaitFor(kListChanged, 2));
    EXPECT_GT(window.Received().size(), before);
    // The delete comes last because InsertCopy(other, photo) needs photo's row to find the folder.
    ExecuteElsewhere({"DELETE FROM T_Files WHERE C_FileID=" + std::to_string(photo)});
    EXPECT_TRUE(window.WaitFor(kListChanged, 4));
  }
  EXPECT_EQ(FakeDatabase::Isql("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME STARTING WITH 'DYN_';"),
            std::vector<std::string>{"0"})
      << "the read's triggers go with it";
}

TEST(ChangeEvents, OnlyAReadWithAConditionCanBeWatched) {
  FakeDatabase database;
  MessageWindow window;
  Ref<IRVDBRead> read;
  ASSERT_EQ(RVDBCreateRead(nullptr, &read.p), RVDB_OK);
  // Creating the read without a condition succeeds; the refusal comes at this call and must leave
  // no trigger behind.
  EXPECT_EQ(read->WatchEvent(7, window.Handle(), kListChanged), RVDB_E_FAIL);
  EXPECT_EQ(DynamicTriggers(), 0);
}

}  // namespace
}  // namespace rvdba
