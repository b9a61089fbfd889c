#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "rvdba/client/FbDatabase.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mirror/RVDBMirrorFileOperation.h"
#include "rvdba/server/CDBAccess.h"
#include "rvdba/server/CDBAccessMap.h"
#include "tests/rvdba/mapping/MappingTestEnv.h"
#include "tests/rvdba/mirror/MirrorTestRows.h"

namespace rvdba {
namespace {

using test::FakeDatabase;
using test::FakeDrives;
using test::FilePaths;
using test::FileRow;
using test::CommitFolder;
using test::VolumeOf;

// "folder<parent folder" of every folder row ("-" without parent), by volume
// letter as C_Drive stores it.
std::vector<std::string> Folders() {
  // The left join keeps root folders, which have no parent, and COALESCE gives them the dash; an
  // inner join would drop them.
  auto rows = FakeDatabase::Isql(
      "SELECT V.C_Drive || D.C_Directory || '<' || COALESCE(P.C_Directory, '-') FROM T_Directory D JOIN T_Volume V "
      "ON V.C_VolumeID=D.C_RefVolumeID LEFT JOIN T_Directory P ON P.C_DirectoryID=D.C_RefParentDirID;");
  std::sort(rows.begin(), rows.end());
  return rows;
}

std::string LastError() { return CDBAccessMap::Instance().GetDBAccessPtr()->GetLastErrorText(); }

TEST(MirrorFolderOperation, RenameCarriesTheSubtreeAndItsFiles) {
  FakeDrives drives;
  for (const bool byVolume : {false, true}) {
    FakeDatabase database;
    const int32_t a = FileRow("C:\\A\\", "top.jpg");
    FileRow("C:\\A\\x\\", "mid.jpg");
    FileRow("C:\\A\\x\\y\\", "deep.jpg");
    FileRow("C:\\AB\\", "sibling.jpg");
    FileRow("C:\\a\\y\\", "lower.jpg");
    const uint32_t result = byVolume ? RVDBMirrorFileOperationOnVolume(VolumeOf("\\A\\"), "C:\\A\\", "C:\\B\\", 1)
                                     : RVDBMirrorFileOperation("C:\\A\\", "C:\\B", 1);
    ASSERT_EQ(result, RVDB_OK) << LastError();
    EXPECT_EQ(Folders(), (std::vector<std::string>{"C:\\<-", "C:\\AB\\<\\", "C:\\B\\<\\", "C:\\B\\x\\<\\B\\",
                                                   "C:\\B\\x\\y\\<\\B\\x\\", "C:\\a\\<\\", "C:\\a\\y\\<\\a\\"}))
        << byVolume;
    EXPECT_EQ(FilePaths(), (std::vector<std::string>{"\\AB\\|sibling.jpg", "\\B\\x\\y\\|deep.jpg", "\\B\\x\\|mid.jpg",
                                                     "\\B\\|top.jpg", "\\a\\y\\|lower.jpg"}))
        << byVolume;
    EXPECT_EQ(FakeDatabase::Scalar("SELECT C_RefDirectoryID FROM T_Files WHERE C_FileID=" + std::to_string(a)),
              FakeDatabase::Scalar("SELECT C_DirectoryID FROM T_Directory WHERE C_Directory='\\B\\'"))
        << "the moved row keeps its id";
  }
}

TEST(MirrorFolderOperation, MoveOntoAnExistingFolderMergesIntoTheMovedRow) {
  FakeDrives drives;
  FakeDatabase database;
  const int32_t moved = CommitFolder("C:\\A\\");
  const int32_t mine = FakeDatabase::AddFile(moved, "same.jpg");
  FakeDatabase::AddFile(moved, "a.jpg");
  FileRow("C:\\B\\", "same.jpg");
  FileRow("C:\\B\\", "b.jpg");
  FileRow("C:\\B\\z\\", "z.jpg");
  ASSERT_EQ(RVDBMirrorFileOperation("C:\\A\\", "C:\\B\\", 1), RVDB_OK) << LastError();
  EXPECT_EQ(Folders(), (std::vector<std::string>{"C:\\<-", "C:\\B\\<\\", "C:\\B\\z\\<\\B\\"}));
  EXPECT_EQ(FakeDatabase::Scalar("SELECT C_DirectoryID FROM T_Directory WHERE C_Directory='\\B\\'"), moved);
  EXPECT_EQ(FilePaths(),
            (std::vector<std::string>{"\\B\\z\\|z.jpg", "\\B\\|a.jpg", "\\B\\|b.jpg", "\\B\\|same.jpg"}));
  EXPECT_EQ(FakeDatabase::Scalar("SELECT COUNT(*) FROM T_Files WHERE C_FileID=" + std::to_string(mine)), 1);
}

// The bit of value 1 goes when a folder comes from a stick or a share to a fixed disk, and stays
// in the other two cases. Folder flags start at 65539 and file flags at 19; the first two cases
// expect 65538 and 18, the last two no change. The subfolder is checked as well, since the bit has
// to go in the whole subtree.
TEST(MirrorFolderOperation, MovingOntoAFixedDiskClearsTheInvisibleBit) {
  const struct {
    const char* what;
    const char* from;
    const char* to;
    int64_t folderFlags;
    int64_t fileFlags;
  } cases[] = {
      {"stick to fixed disk", "E:\\Pics\\", "D:\\Pics\\", 2 + 0x10000, 2 + 16},
      {"network share to fixed disk", "\\\\nas\\photos\\Pics\\", "C:\\Pics\\", 2 + 0x10000, 2 + 16},
      {"fixed disk to fixed disk", "C:\\Pics\\", "D:\\Pics\\", 3 + 0x10000, 3 + 16},
      {"fixed disk to stick", "D:\\Pics\\", "E:\\Pics\\", 3 + 0x10000, 3 + 16},
  };
  FakeDrives drives;
  for (const auto& c : cases) {
    FakeDatabase database;
    const std::string sub = std::string(c.from) + "Sub\\";
    const int32_t top = FileRow(c.from, "a.jpg");
    FileRow(sub, "b.jpg");
    FakeDatabase::Execute("UPDATE T_Directory SET C_DirectoryFlags=3+65536");
    FakeDatabase::Execute("UPDATE T_Files SET C_FileFlags=3+16");
    ASSERT_EQ(RVDBMirrorFileOperation(c.from, c.to, 1), RVDB_OK) << c.what << ": " << LastError();
    // Starts from the id of a.jpg, so what is compared is the folder it lies in now. If the file
    // has no row, at(0) throws and the test ends there.
    const std::string moved = FakeDatabase::Isql("SELECT C_Directory FROM T_Directory D JOIN T_Files F ON "
                                                 "F.C_RefDirectoryID=D.C_DirectoryID WHERE F.C_FileID=" +
                                                 std::to_string(top) + ";")
                                  .at(0);
    EXPECT_EQ(moved, "\\Pics\\") << c.what;
    for (const char* folder : {"\\Pics\\", "\\Pics\\Sub\\"}) {
      // The same folder text can occur on two volumes, so the row is narrowed by volume. Both
      // files have moved by now, which makes the highest volume id among the files the target's.
      const std::string row = "(SELECT C_DirectoryID FROM T_Directory WHERE C_Directory='" + std::string(folder) +
                              "' AND C_RefVolumeID=(SELECT MAX(C_RefVolumeID) FROM T_Files F JOIN T_Directory D ON "
                              "D.C_DirectoryID=F.C_RefDirectoryID))";
      EXPECT_EQ(FakeDatabase::Scalar("SELECT C_DirectoryFlags FROM T_Directory WHERE C_DirectoryID=" + row),
                c.folderFlags)
          << c.what << " " << folder;
      EXPECT_EQ(FakeDatabase::Scalar("SELECT MAX(C_FileFlags) FROM T_Files WHERE C_RefDirectoryID=" + row),
                c.fileFlags)
          << c.what << " " << folder;
    }
  }
}

TEST(MirrorFolderOperation, DeleteTakesTheSubtreeOnlyInItsOwnCase) {
  FakeDrives drives;
  for (const bool byVolume : {false, true}) {
    FakeDatabase database;
    const int32_t original = FileRow("C:\\Keep\\", "a.jpg");
    const int32_t copy = FileRow("C:\\A\\x\\", "a.jpg");
    FileRow("C:\\A\\", "top.jpg");
    FileRow("C:\\AB\\", "sibling.jpg");
    FileRow("C:\\a\\y\\", "lower.jpg");
    FileRow("D:\\A\\", "other_volume.jpg");
    test::RecordBackup(original, copy);
    const uint32_t result = byVolume ? RVDBMirrorFileOperationOnVolume(VolumeOf("\\Keep\\"), "C:\\A\\", nullptr, 0)
                                     : RVDBMirrorFileOperation("C:\\A\\", "", 1);
    ASSERT_EQ(result, RVDB_OK) << LastError();
    EXPECT_EQ(Folders(), (std::vector<std::string>{"C:\\<-", "C:\\AB\\<\\", "C:\\Keep\\<\\", "C:\\a\\<\\",
                                                   "C:\\a\\y\\<\\a\\", "D:\\<-", "D:\\A\\<\\"}))
        << byVolume;
    EXPECT_EQ(FilePaths(), (std::vector<std::string>{"\\AB\\|sibling.jpg", "\\A\\|other_volume.jpg",
                                                     "\\Keep\\|a.jpg", "\\a\\y\\|lower.jpg"}))
        << byVolume;
    EXPECT_EQ(FakeDatabase::Scalar("SELECT COUNT(*) FROM T_BackupInfo"), 0) << byVolume;
  }
}

TEST(MirrorFolderOperation, CopyTakesOrdinarySubfoldersWithTheirEntries) {
  FakeDrives drives;
  for (const bool byVolume : {false, true}) {
    FakeDatabase database;
    const int32_t original = FileRow("C:\\Ann's\\", "a.jpg");
    FileRow("C:\\Ann's\\x\\", "b.jpg");
    FileRow("C:\\Ann's\\special\\", "c.jpg");
    FakeDatabase::Execute("UPDATE T_Directory SET C_DirectoryType=3 WHERE C_Directory='\\Ann''s\\special\\'");
    FakeDatabase::Execute("UPDATE T_Directory SET C_FolderCreationTm=NULL WHERE C_Directory='\\Ann''s\\x\\'");
    FakeDatabase::Execute("INSERT INTO T_Category(C_Category) VALUES ('Holiday')");
    FakeDatabase::Execute("INSERT INTO T_CatAssign(C_RefCategoryID, C_RefFileID) VALUES ((SELECT MAX(C_CategoryID) "
                          "FROM T_Category), " + std::to_string(original) + ")");
    const uint32_t result =
        byVolume ? RVDBMirrorFileOperationOnVolume(VolumeOf("\\Ann's\\"), "C:\\Ann's\\", "D:\\Copy\\", 0)
                 : RVDBMirrorFileOperation("C:\\Ann's\\", "D:\\Copy\\", 0);
    ASSERT_EQ(result, RVDB_OK) << LastError();
    EXPECT_EQ(FilePaths(), (std::vector<std::string>{"\\Ann's\\special\\|c.jpg", "\\Ann's\\x\\|b.jpg",
                                                     "\\Ann's\\|a.jpg", "\\Copy\\x\\|b.jpg", "\\Copy\\|a.jpg"}))
        << byVolume;
    EXPECT_EQ(FakeDatabase::Scalar("SELECT COUNT(*) FROM T_CatAssign"), 2) << byVolume;
    // The source time was set to NULL above, and the copied folder must hold 0 instead.
    EXPECT_EQ(FakeDatabase::Scalar("SELECT C_FolderCreationTm FROM T_Directory WHERE C_Directory='\\Copy\\x\\'"), 0)
        << byVolume;
    // Copying again replaces the earlier copies.
    ASSERT_EQ(RVDBMirrorFileOperation("C:\\Ann's\\", "D:\\Copy\\", 0), RVDB_OK) << LastError();
    // Three originals and two copies; a second set of copies would make seven.
    EXPECT_EQ(FakeDatabase::Scalar("SELECT COUNT(*) FROM T_Files"), 5) << byVolume;
  }
}

// A backup record names the folder its original lay in; the folder row
// stays for it when the original goes, and follows a merge.
TEST(MirrorFolderOperation, FoldersNamedByBackupRecordsKeepTheirRows) {
  FakeDrives drives;
  for (const bool byVolume : {false, true}) {
    FakeDatabase database;
    const int32_t original = FileRow("C:\\A\\x\\", "orig.jpg");
    const int32_t copy = FileRow("C:\\Keep\\", "orig.jpg");
    test::RecordBackup(original, copy);
    const uint32_t result = byVolume ? RVDBMirrorFileOperationOnVolume(VolumeOf("\\Keep\\"), "C:\\A\\", nullptr, 0)
                                     : RVDBMirrorFileOperation("C:\\A\\", nullptr, 0);
    ASSERT_EQ(result, RVDB_OK) << LastError();
    EXPECT_EQ(FilePaths(), std::vector<std::string>{"\\Keep\\|orig.jpg"}) << byVolume;
    EXPECT_EQ(Folders(), (std::vector<std::string>{"C:\\<-", "C:\\A\\x\\<-", "C:\\Keep\\<\\"})) << byVolume;
    EXPECT_EQ(FakeDatabase::Isql("SELECT COALESCE(B.C_RefFileID, 0), D.C_Directory FROM T_BackupInfo B JOIN "
                                 "T_Directory D ON D.C_DirectoryID=B.C_DirectoryID;"),
              (std::vector<std::string>{"0", "\\A\\x\\"}))
        << byVolume;
  }
  FakeDatabase database;
  const int32_t moved = CommitFolder("C:\\A\\");
  const int32_t original = FileRow("C:\\B\\", "orig.jpg");
  const int32_t copy = FileRow("C:\\Keep\\", "orig.jpg");
  test::RecordBackup(original, copy);
  ASSERT_EQ(RVDBMirrorFileOperation("C:\\A\\", "C:\\B\\", 1), RVDB_OK) << LastError();
  // The record was made with the old row of \B\, so its folder id must change to the moved row,
  // which now stands for \B\.
  EXPECT_EQ(FakeDatabase::Scalar("SELECT C_DirectoryID FROM T_BackupInfo"), moved);
  EXPECT_EQ(FilePaths(), (std::vector<std::string>{"\\B\\|orig.jpg", "\\Keep\\|orig.jpg"}));
}

TEST(MirrorFolderOperation, Refusals) {
  FakeDrives drives;
  FakeDatabase database;
  FileRow("C:\\A\\", "a.jpg");
  const int32_t volume = VolumeOf("\\A\\");
  const struct {
    const char* what;
    // Stored as callables and run in the loop, so that LastError still holds the text of the call
    // being checked.
    std::function<uint32_t()> call;
    const char* message;
  } cases[] = {
      {"a move on a volume without rows", [] { return RVDBMirrorFileOperation("F:\\A\\", "C:\\B\\", 1); },
       "wrong volume ID"},
      {"a copy on a volume without rows", [] { return RVDBMirrorFileOperation("F:\\A\\", "C:\\B\\", 0); },
       "wrong volume ID"},
      {"a move from no folder", [&] { return RVDBMirrorFileOperationOnVolume(volume, "C:", "C:\\B\\", 1); },
       "wrong old path: C:"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.call(), RVDB_E_INVALIDARG) << c.what;
    EXPECT_NE(LastError().find(c.message), std::string::npos) << c.what << ": " << LastError();
  }
  EXPECT_EQ(FilePaths(), std::vector<std::string>{"\\A\\|a.jpg"});
}

TEST(MirrorFolderOperation, FoldersMovedBeforeAFailureStayMovedAndARetryEndsTheMove) {
  FakeDrives drives;
  FakeDatabase database;
  FileRow("C:\\A\\", "top.jpg");
  FileRow("C:\\A\\x\\", "held.jpg");
  fb::FbDatabase other(FakeDatabase::Path(), "SYSDBA", "");
  other.Connect();
  {
    fb::FbTransaction holder(other);
    holder.Start();
    fb::FbStatement update(other, holder, "UPDATE T_Directory SET C_DirectoryFlags=4 WHERE C_Directory='\\A\\x\\'");
    update.Execute();
    EXPECT_EQ(RVDBMirrorFileOperation("C:\\A\\", "C:\\B\\", 1), RVDB_E_LOCK_TIMEOUT);
    holder.Rollback();
  }
  EXPECT_EQ(FilePaths(), (std::vector<std::string>{"\\A\\x\\|held.jpg", "\\B\\|top.jpg"}));
  ASSERT_EQ(RVDBMirrorFileOperation("C:\\A\\", "C:\\B\\", 1), RVDB_OK) << LastError();
  EXPECT_EQ(Folders(), (std::vector<std::string>{"C:\\<-", "C:\\B\\<\\", "C:\\B\\x\\<\\B\\"}));
  EXPECT_EQ(FilePaths(), (std::vector<std::string>{"\\B\\x\\|held.jpg", "\\B\\|top.jpg"}));
}

}  // namespace
}  // namespace rvdba
