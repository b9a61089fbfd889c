/*
 * Checks that catalogue rows follow file operations: a move, a copy or a delete is reported by
 * path or by volume id, and the file rows, categories and backup records are then read back.
 * Operation 1 moves and 0 or 2 copies, but a null or empty target means delete whatever the
 * operation. Catalogue supplies starting rows and names them by role, so that an expected text
 * tells whether a row kept its id. The later tests cover a kept original, calls that end before
 * the database, visibility bits, apostrophes and a row locked by a second connection.
 */
#include "rvdba/mirror/RVDBMirrorFileOperation.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "rvdba/frame/RVDBResult.h"
#include "rvdba/server/CDBAccess.h"
#include "rvdba/server/CDBAccessMap.h"
#include "rvdba/client/FbDatabase.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "tests/rvdba/mapping/MappingTestEnv.h"
#include "tests/rvdba/mirror/MirrorTestRows.h"

namespace rvdba {
namespace {

using test::FakeDatabase;
using test::FakeDrives;
using test::FileRow;
using test::CommitFolder;
using test::StatementTrace;

// The rows every case starts from: C:\A\a.jpg with one category, C:\B\b.jpg,
// and C:\Backup\a.jpg recorded as the backup copy of the first.
struct Catalogue {
  // Rows must exist before they are linked: the category assignment takes the id of a.jpg and the
  // highest category id, and the backup record needs both file ids.
  Catalogue() {
    ids["a"] = FileRow("C:\\A\\", "a.jpg");
    ids["b"] = FileRow("C:\\B\\", "b.jpg");
    ids["bk"] = FileRow("C:\\Backup\\", "a.jpg");
    FakeDatabase::Execute("INSERT INTO T_Category(C_Category) VALUES ('Holiday')");
    FakeDatabase::Execute("INSERT INTO T_CatAssign(C_RefCategoryID, C_RefFileID) VALUES ((SELECT MAX(C_CategoryID) "
                          "FROM T_Category), " + std::to_string(ids["a"]) + ")");
    test::RecordBackup(ids["a"], ids["bk"]);
  }

  // "folder|name=role:categories" of every file row, read back with isql-fb.
  std::vector<std::string> Rows() const {
    // Turns the map round, from id text to role, since isql returns the ids as text.
    std::map<std::string, std::string> roles;
    for (const auto& [role, id] : ids) roles[std::to_string(id)] = role;
    const auto values = FakeDatabase::Isql(
        "SELECT D.C_Directory || '|' || N.C_Filename, F.C_FileID, (SELECT COUNT(*) FROM T_CatAssign C WHERE "
        "C.C_RefFileID=F.C_FileID) FROM T_Files F JOIN T_Directory D ON D.C_DirectoryID=F.C_RefDirectoryID JOIN "
        "T_Filename N ON N.C_FilenameID=F.C_RefFilenameID ORDER BY 1;");
    std::vector<std::string> rows;
    // Three values make one row. Testing i + 2 keeps an incomplete last group from being read, and
    // the remainder check below turns it into a visible mismatch. An id that is not in the map
    // prints as new: the copy C:\B\c.jpg gives \B\|c.jpg=new:1, with the one category it took from
    // a.jpg.
    for (size_t i = 0; i + 2 < values.size(); i += 3)
      rows.push_back(values[i] + "=" + (roles.count(values[i + 1]) ? roles.at(values[i + 1]) : "new") + ":" +
                     values[i + 2]);
    if (values.size() % 3) rows.push_back("unexpected output");
    return rows;
  }

  // File ids by role: a, b and bk. They are fixed at construction, so a row that was deleted and
  // entered again under another id no longer matches its role.
  std::map<std::string, int32_t> ids;
};

// Runs each case on its own database, so no case sees the rows another left. In the move onto
// b.jpg, role a appears under the name b.jpg and role b is gone; in the copy onto it, role b stays
// and its category count goes from 0 to 1. Expected rows stand in the order of the query, which
// sorts by folder and name.
TEST(MirrorFileOperation, EntriesFollowMovesCopiesAndDeletes) {
  const struct {
    const char* what;
    const char* source;
    const char* target;
    int operation;
    bool byVolume;
    std::vector<std::string> rows;
    int64_t backupRecords;
  } cases[] = {
      {"a move onto an entry leaves the moved one", "C:\\A\\a.jpg", "C:\\B\\b.jpg", 1, false,
       {"\\B\\|b.jpg=a:1", "\\Backup\\|a.jpg=bk:0"}, 1},
      {"the same by volume id", "C:\\A\\a.jpg", "C:\\B\\b.jpg", 1, true,
       {"\\B\\|b.jpg=a:1", "\\Backup\\|a.jpg=bk:0"}, 1},
      {"a copy onto an entry reuses its id and takes the categories", "C:\\A\\a.jpg", "C:\\B\\b.jpg", 0, false,
       {"\\A\\|a.jpg=a:1", "\\B\\|b.jpg=b:1", "\\Backup\\|a.jpg=bk:0"}, 1},
      {"a copy to a new name is a new entry", "C:\\A\\a.jpg", "C:\\B\\c.jpg", 2, true,
       {"\\A\\|a.jpg=a:1", "\\B\\|b.jpg=b:0", "\\B\\|c.jpg=new:1", "\\Backup\\|a.jpg=bk:0"}, 1},
      {"a folder target takes the source's name", "C:\\A\\a.jpg", "C:\\New\\", 1, false,
       {"\\B\\|b.jpg=b:0", "\\Backup\\|a.jpg=bk:0", "\\New\\|a.jpg=a:1"}, 1},
      {"a case-only rename is mirrored", "C:\\A\\a.jpg", "C:\\A\\A.JPG", 1, false,
       {"\\A\\|A.JPG=a:1", "\\B\\|b.jpg=b:0", "\\Backup\\|a.jpg=bk:0"}, 1},
      {"a delete by volume id takes the backup records", "C:\\Backup\\a.jpg", nullptr, 1, true,
       {"\\A\\|a.jpg=a:1", "\\B\\|b.jpg=b:0"}, 0},
      {"a delete by path", "C:\\B\\b.jpg", "", 0, false, {"\\A\\|a.jpg=a:1", "\\Backup\\|a.jpg=bk:0"}, 1},
      {"a file without an entry is no error", "C:\\B\\none.jpg", nullptr, 0, true,
       {"\\A\\|a.jpg=a:1", "\\B\\|b.jpg=b:0", "\\Backup\\|a.jpg=bk:0"}, 1},
      {"a moved file without an entry is no error", "C:\\B\\none.jpg", "C:\\A\\x.jpg", 1, false,
       {"\\A\\|a.jpg=a:1", "\\B\\|b.jpg=b:0", "\\Backup\\|a.jpg=bk:0"}, 1},
  };
  FakeDrives drives;
  for (const auto& c : cases) {
    FakeDatabase database;
    const Catalogue catalogue;
    // The database is new in each case, so the volume id is looked up again.
    const int32_t volume = test::VolumeOf("\\A\\");
    const uint32_t result = c.byVolume ? RVDBMirrorFileOperationOnVolume(volume, c.source, c.target, c.operation)
                                       : RVDBMirrorFileOperation(c.source, c.target, c.operation);
    EXPECT_EQ(result, RVDB_OK) << c.what << ": " << CDBAccessMap::Instance().GetDBAccessPtr()->GetLastErrorText();
    EXPECT_EQ(catalogue.Rows(), c.rows) << c.what;
    // Deleting the backup copy must take the record that names it, hence 0 in that one case.
    EXPECT_EQ(FakeDatabase::Scalar("SELECT COUNT(*) FROM T_BackupInfo"), c.backupRecords) << c.what;
  }
}

// A photo saved with its edits keeps its original as a backup copy in the
// user's data folder; renaming the photo moves that copy along, and both
// changes reach the catalogue as two moves. The backup record then still
// ties the renamed photo to the moved copy, in either order.
TEST(MirrorFileOperation, AKeptOriginalsBackupRecordFollowsItsRenamedPhoto) {
  FakeDrives drives;
  const struct {
    const char* what;
    bool copyFirst;
  } cases[] = {{"the photo first, as the file operation reports it", false}, {"the copy first", true}};
  for (const auto& c : cases) {
    FakeDatabase database;
    const int32_t photo = FileRow("C:\\Album\\", "IMG_1.jpg");
    const int32_t copy = FileRow("C:\\Data\\Originals\\k1\\", "IMG_1.jpg");
    // As the program notes a kept original.
    FakeDatabase::Execute("EXECUTE PROCEDURE SP_SET_BACKUP_OF(" + std::to_string(copy) + ", 'IMG_1.jpg', " +
                          "(SELECT C_DirectoryID FROM T_Directory WHERE C_Directory='\\Album\\'), 1, 2)");
    // The procedure was given the photo by name and folder, not by id, so this makes sure that the
    // record it wrote points at the photo's row before the moves begin.
    ASSERT_EQ(FakeDatabase::Scalar("SELECT COUNT(*) FROM T_BackupInfo WHERE C_RefFileID=" + std::to_string(photo) +
                                   " AND C_BackupFile=" + std::to_string(copy)),
              1)
        << c.what;
    const auto movePhoto = [] { return RVDBMirrorFileOperation("C:\\Album\\IMG_1.jpg", "C:\\Album\\Harbour.jpg", 1); };
    const auto moveCopy = [] {
      return RVDBMirrorFileOperation("C:\\Data\\Originals\\k1\\IMG_1.jpg", "C:\\Data\\Originals\\k2\\Harbour.jpg", 1);
    };
    // Just one of the two guarded calls runs, so the copy is moved once, either before or after
    // the photo.
    if (c.copyFirst) ASSERT_EQ(moveCopy(), RVDB_OK) << c.what;
    ASSERT_EQ(movePhoto(), RVDB_OK) << c.what;
    if (!c.copyFirst) ASSERT_EQ(moveCopy(), RVDB_OK) << c.what;
    // Inner joins on both ids: a record whose photo or copy row is gone, or whose reference is
    // null, yields nothing and the comparison fails.
    const auto rows = FakeDatabase::Isql(
        "SELECT PD.C_Directory || PN.C_Filename, CD.C_Directory || CN.C_Filename FROM T_BackupInfo B "
        "JOIN T_Files P ON P.C_FileID=B.C_RefFileID JOIN T_Directory PD ON PD.C_DirectoryID=P.C_RefDirectoryID "
        "JOIN T_Filename PN ON PN.C_FilenameID=P.C_RefFilenameID "
        "JOIN T_Files C ON C.C_FileID=B.C_BackupFile JOIN T_Directory CD ON CD.C_DirectoryID=C.C_RefDirectoryID "
        "JOIN T_Filename CN ON CN.C_FilenameID=C.C_RefFilenameID;");
    EXPECT_EQ(rows, (std::vector<std::string>{"\\Album\\Harbour.jpg", "\\Data\\Originals\\k2\\Harbour.jpg"}))
        << c.what;
    EXPECT_EQ(FakeDatabase::Scalar("SELECT COUNT(*) FROM T_Files"), 2) << c.what << ": an entry was added or lost";
  }
}

// Checks arguments that are settled before the database is asked: nothing to mirror counts as
// success, a folder moved onto a name with an extension as a bad argument. A missing backslash
// alone is not refused, as the folder rename test passes C:\B as a target.
TEST(MirrorFileOperation, CallsThatSendNoStatement) {
  const struct {
    const char* what;
    const char* source;
    const char* target;
    uint32_t result;
  } cases[] = {
      {"no source", nullptr, "C:\\B\\x.jpg", RVDB_OK},
      {"empty source", "", "C:\\B\\x.jpg", RVDB_OK},
      {"the very same path", "C:\\A\\a.jpg", "C:\\A\\a.jpg", RVDB_OK},
      {"the very same folder", "C:\\A\\", "C:\\A\\", RVDB_OK},
      {"a folder onto a file name", "C:\\A\\", "C:\\B\\name.ext", RVDB_E_INVALIDARG},
  };
  FakeDrives drives;
  FakeDatabase database;
  const Catalogue catalogue;
  const auto before = catalogue.Rows();
  for (const auto& c : cases) {
    // Each case has a new trace and both calls run under it, so its text stays empty only if
    // neither sent a statement. The volume id 1 thus needs no matching row.
    StatementTrace trace;
    EXPECT_EQ(RVDBMirrorFileOperation(c.source, c.target, 1), c.result) << c.what;
    EXPECT_EQ(RVDBMirrorFileOperationOnVolume(1, c.source, c.target, 1), c.result) << c.what;
    EXPECT_EQ(trace.Text(), "") << c.what;
  }
  EXPECT_EQ(catalogue.Rows(), before);
}

// The two low bits come from the target folder and the rest stays with the file: 17 becomes 19 in
// a folder with flags 3, then 16 in one without those bits.
TEST(MirrorFileOperation, MovedFileTakesTheTargetFoldersVisibilityBits) {
  FakeDrives drives;
  FakeDatabase database;
  const int32_t file = FileRow("C:\\Shown\\", "a.jpg");
  FakeDatabase::Execute("UPDATE T_Files SET C_FileFlags=16+1 WHERE C_FileID=" + std::to_string(file));
  const int32_t invisible = CommitFolder("C:\\Invisible\\");
  FakeDatabase::Execute("UPDATE T_Directory SET C_DirectoryFlags=2+1 WHERE C_DirectoryID=" + std::to_string(invisible));
  CommitFolder("C:\\Plain\\");
  const std::string flags = "SELECT C_FileFlags FROM T_Files WHERE C_FileID=" + std::to_string(file);

  ASSERT_EQ(RVDBMirrorFileOperation("C:\\Shown\\a.jpg", "C:\\Invisible\\a.jpg", 1), RVDB_OK);
  EXPECT_EQ(FakeDatabase::Scalar(flags), 16 + 3);
  ASSERT_EQ(RVDBMirrorFileOperation("C:\\Invisible\\a.jpg", "C:\\Plain\\a.jpg", 1), RVDB_OK);
  EXPECT_EQ(FakeDatabase::Scalar(flags), 16);
}

TEST(MirrorFileOperation, NamesWithApostrophesAreFoundAndWritten) {
  FakeDrives drives;
  FakeDatabase database;
  const int32_t file = FileRow("C:\\Ann's\\", "it's.jpg");
  ASSERT_EQ(RVDBMirrorFileOperation("C:\\Ann's\\it's.jpg", "C:\\Bob's\\that's.jpg", 1), RVDB_OK);
  EXPECT_EQ(test::FilePaths(), std::vector<std::string>{"\\Bob's\\|that's.jpg"});
  const int32_t volume = test::VolumeOf("\\Bob's\\");
  ASSERT_EQ(RVDBMirrorFileOperationOnVolume(volume, "C:\\Bob's\\that's.jpg", "C:\\Bob's\\o'copy.jpg", 0), RVDB_OK);
  ASSERT_EQ(RVDBMirrorFileOperationOnVolume(volume, "C:\\Bob's\\that's.jpg", nullptr, 0), RVDB_OK);
  EXPECT_EQ(test::FilePaths(), std::vector<std::string>{"\\Bob's\\|o'copy.jpg"});
  // The row left is the copy, which was entered under its own id; the delete took the row that had
  // been moved.
  EXPECT_NE(FakeDatabase::Scalar("SELECT C_FileID FROM T_Files"), file);
}

TEST(MirrorFileOperation, ErrorsBecomeCodesAndLeaveTheEntry) {
  FakeDrives drives;
  FakeDatabase database;
  const int32_t file = FileRow("C:\\A\\", "a.jpg");
  // By volume id, a missing entry of a move is reported.
  EXPECT_EQ(RVDBMirrorFileOperationOnVolume(test::VolumeOf("\\A\\"), "C:\\A\\none.jpg", "C:\\B\\x.jpg", 1),
            RVDB_E_FAIL);
  EXPECT_NE(CDBAccessMap::Instance().GetDBAccessPtr()->GetLastErrorText().find("fetch fail"), std::string::npos);

  // Another connection holds the row: the move gives up with the lock code
  // after its back-off and changes nothing.
  fb::FbDatabase other(FakeDatabase::Path(), "SYSDBA", "");
  other.Connect();
  {
    // The uncommitted update keeps the row locked until Rollback, which also discards the flag
    // value 4.
    fb::FbTransaction holder(other);
    holder.Start();
    fb::FbStatement update(other, holder, "UPDATE T_Files SET C_FileFlags=4 WHERE C_FileID=" + std::to_string(file));
    update.Execute();
    EXPECT_EQ(RVDBMirrorFileOperation("C:\\A\\a.jpg", "C:\\B\\a.jpg", 1), RVDB_E_LOCK_TIMEOUT);
    holder.Rollback();
  }
  EXPECT_EQ(test::FilePaths(), std::vector<std::string>{"\\A\\|a.jpg"});
  // The same call works once the lock is gone, so the failed attempt left nothing behind that
  // blocks it.
  EXPECT_EQ(RVDBMirrorFileOperation("C:\\A\\a.jpg", "C:\\B\\a.jpg", 1), RVDB_OK);
  EXPECT_EQ(test::FilePaths(), std::vector<std::string>{"\\B\\|a.jpg"});
}

}  // namespace
}  // namespace rvdba
