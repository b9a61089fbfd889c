#include "rvdba/mapping/CDBDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/CString.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mapping/RVDBInvalidateDrive.h"
#include "rvdba/server/CDBAccess.h"
#include "rvdba/server/CDBAccessMap.h"
#include "tests/rvdba/mapping/MappingTestEnv.h"

namespace rvdba {
namespace {

using test::FakeDatabase;
using test::FakeDrives;
using test::StatementTrace;

// Holds one reference of a directory object.
struct Folder {
  explicit Folder(const std::string& path) { result = RVDBCreateDirectory(&object, path.c_str()); }
  ~Folder() {
    if (object) object->Release();
  }
  IRVDBDirectory* operator->() const { return object; }
  int Id() const {
    int id = -2;
    object->GetDirectoryID(&id);
    return id;
  }
  int Flags() const {
    int flags = -2;
    object->GetDirectoryFlags(&flags);
    return flags;
  }
  IRVDBDirectory* object = nullptr;
  uint32_t result = RVDB_E_FAIL;
};

int64_t Count(const std::string& where) { return FakeDatabase::Scalar("SELECT COUNT(*) FROM " + where); }

TEST(DirectoryRows, CommitInsertsTheMissingParentsRootFirst) {
  FakeDrives drives;
  FakeDatabase database;
  const std::string serial = std::to_string(static_cast<int32_t>(FakeDrives::kSystemSerial));
  StatementTrace trace;
  Folder folder("C:\\A\\B\\");
  ASSERT_EQ(folder.result, RVDB_OK);
  int inDatabase = -1;
  folder->IsInDatabase(&inDatabase);
  EXPECT_EQ(inDatabase, 0);
  EXPECT_EQ(folder.Id(), -1);
  ASSERT_EQ(folder->Commit(), RVDB_OK);
  folder->IsInDatabase(&inDatabase);
  EXPECT_EQ(inDatabase, 1);

  const auto rows = FakeDatabase::Isql(
      "SELECT C_Directory, COALESCE(C_RefParentDirID, 0), C_DirectoryID FROM T_Directory ORDER BY C_DirectoryID;");
  ASSERT_EQ(rows.size(), 9u) << ::testing::PrintToString(rows);
  EXPECT_EQ(rows[0], "\\");
  EXPECT_EQ(rows[1], "0");
  EXPECT_EQ(rows[3], "\\A\\");
  EXPECT_EQ(rows[4], rows[2]);
  EXPECT_EQ(rows[6], "\\A\\B\\");
  EXPECT_EQ(rows[7], rows[5]);
  EXPECT_EQ(rows[8], std::to_string(folder.Id()));
  EXPECT_EQ(FakeDatabase::Isql("SELECT C_Location, C_VolumeSerial, C_Drive FROM T_Volume;"),
            (std::vector<std::string>{"1", serial, "C:"}));

  const std::string columns =
      "SELECT D.C_Directory,C_Drive,C_VolumeName,C_VolumeSerial,C_FilesystemName,C_Location,D.C_DirectoryType,"
      "D.C_DirectoryFlags,D.C_DirectoryID,D.C_RefVolumeID,D.C_FolderCreationTm,D.C_RefDirUserID,C_User FROM "
      "T_Directory D LEFT JOIN T_Volume ON D.C_RefVolumeID=T_Volume.C_VolumeID LEFT JOIN T_User ON "
      "D.C_RefDirUSerID=T_User.C_UserID";
  // The folder, volume and location travel as values: every folder's
  // look-up is the same statement, compiled once.
  EXPECT_TRUE(trace.Has("CDBDirectory::Init : " + columns +
                        " WHERE D.C_Directory=? AND C_RefVolumeID=(SELECT C_VolumeID FROM T_Volume WHERE "
                        "C_VolumeSerial=? AND C_Location = ?)  -- '\\A\\B\\', " + serial + ", 1"))
      << trace.Text();
  EXPECT_TRUE(trace.Has("CDBDirectory::Commit : EXECUTE PROCEDURE SP_GET_DIRID('\\',0,''," + serial +
                        ",'EXT4',1,'C:',null)"))
      << trace.Text();
}

TEST(DirectoryRows, CommitRefusals) {
  FakeDrives drives;
  FakeDatabase database;
  Folder longest("C:\\" + std::string(250, 'x') + "\\");
  ASSERT_EQ(longest.result, RVDB_OK);
  EXPECT_EQ(longest->Commit(), RVDB_OK);
  Folder tooLong("C:\\" + std::string(251, 'x') + "\\");
  EXPECT_EQ(tooLong.result, RVDB_E_INVALIDARG);
  EXPECT_EQ(tooLong.object, nullptr);

  Folder excluded("C:\\Ex\\");
  excluded->SetFlags(CDBDirectory::kExcluded);
  ASSERT_EQ(excluded->Commit(), RVDB_OK);
  for (const char* below : {"C:\\Ex\\New\\", "C:\\Ex\\New\\Deeper\\"}) {
    Folder folder(below);
    ASSERT_EQ(folder.result, RVDB_OK) << below;
    EXPECT_EQ(folder->Commit(), RVDB_E_EXCLUDED) << below;
  }
  EXPECT_EQ(Count("T_Directory WHERE C_Directory STARTING WITH '\\Ex\\New'"), 0);
}

TEST(DirectoryRows, ExcludingAFolderEmptiesItAndKeepsItsOwnRow) {
  FakeDrives drives;
  FakeDatabase database;
  Folder sub("C:\\Ex\\Sub\\");
  ASSERT_EQ(sub->Commit(), RVDB_OK);
  Folder other("C:\\Other\\");
  ASSERT_EQ(other->Commit(), RVDB_OK);
  FakeDatabase::AddFile(sub.Id(), "a.jpg");
  FakeDatabase::AddFile(other.Id(), "b.jpg");
  Folder folder("C:\\Ex\\");
  const int oldId = folder.Id();
  FakeDatabase::AddFile(oldId, "c.jpg");
  folder->SetFlags(CDBDirectory::kExcluded);
  ASSERT_EQ(folder->Commit(), RVDB_OK);
  EXPECT_NE(folder.Id(), oldId);
  EXPECT_EQ(Count("T_Directory WHERE C_Directory STARTING WITH '\\Ex\\'"), 1);
  EXPECT_EQ(FakeDatabase::Scalar("SELECT C_DirectoryFlags FROM T_Directory WHERE C_Directory='\\Ex\\'"), 0x20);
  EXPECT_EQ(Count("T_Files"), 1) << "only the file of the other folder stays";
}

TEST(DirectoryRows, FolderWithAnApostropheIsFoundInsertedAndRemoved) {
  FakeDrives drives;
  FakeDatabase database;
  Folder ann("C:\\Ann's\\");
  ASSERT_EQ(ann->Commit(), RVDB_OK);
  Folder lower("C:\\ann's\\");
  ASSERT_EQ(lower->Commit(), RVDB_OK);
  EXPECT_NE(lower.Id(), ann.Id()) << "folder texts are case-sensitive";
  FakeDatabase::AddFile(ann.Id(), "x.jpg");
  FakeDatabase::AddFile(lower.Id(), "y.jpg");
  Folder again("C:\\Ann's");
  int inDatabase = 0;
  again->IsInDatabase(&inDatabase);
  EXPECT_EQ(inDatabase, 1);
  EXPECT_EQ(again.Id(), ann.Id());
  ASSERT_EQ(again->Remove(), RVDB_OK);
  EXPECT_EQ(again.Id(), 0);
  EXPECT_EQ(FakeDatabase::Isql("SELECT C_Directory FROM T_Directory WHERE C_Directory CONTAINING 's';"),
            std::vector<std::string>{"\\ann's\\"});
  EXPECT_EQ(Count("T_Files"), 1);
}

TEST(DirectoryRows, FlagsTimeAndOwnerAreWrittenByCommit) {
  FakeDrives drives;
  FakeDatabase database;
  Folder folder("C:\\Owned\\");
  ASSERT_EQ(folder->Commit(), RVDB_OK);
  Folder sub("C:\\Owned\\Sub\\");
  ASSERT_EQ(sub->Commit(), RVDB_OK);
  FakeDatabase::AddFile(sub.Id(), "a.jpg");
  StatementTrace trace;
  folder->SetFlags(0x10000 | 0x2 | 0x20000);
  folder->ClearFlags(0x2);
  const int64_t time = 132000000000000000LL;
  folder->SetFolderCreationTime(&time);
  folder->SetOwner(TRUE, TRUE);
  ASSERT_EQ(folder->Commit(), RVDB_OK) << CDBAccessMap::Instance().GetDBAccessPtr()->GetLastErrorText();
  const std::string id = std::to_string(folder.Id());
  const short me = CDBAccessMap::Instance().GetDBAccessPtr()->GetUserID();
  EXPECT_TRUE(trace.Has("CDBDirectory::Commit : UPDATE T_Directory SET C_DirectoryFlags=bin_and(bin_or(C_DirectoryFlags,"
                        "196610),-3),C_FolderCreationTm='132000000000000000',C_RefDirUserID=" +
                        std::to_string(me) + " WHERE C_DirectoryID='" + id + "'"))
      << trace.Text();
  EXPECT_EQ(FakeDatabase::Isql("SELECT C_DirectoryFlags, C_FolderCreationTm FROM T_Directory WHERE C_DirectoryID=" +
                               id + ";"),
            (std::vector<std::string>{"196608", "132000000000000000"}));
  EXPECT_EQ(FakeDatabase::Scalar("SELECT C_RefDirUserID FROM T_Directory WHERE C_Directory='\\Owned\\Sub\\'"), me);
  EXPECT_EQ(FakeDatabase::Scalar("SELECT C_RefUserID FROM T_Files"), me);

  IRVDBDirectory* read = nullptr;
  ASSERT_EQ(IRVDBDirectory::ConstructDirFromID(&read, folder.Id()), RVDB_OK);
  int mine = -1;
  EXPECT_EQ(read->IsOwnedByCurrentUser(&mine), RVDB_OK);
  EXPECT_EQ(mine, 1);
  int64_t readTime = 0;
  EXPECT_EQ(read->GetFolderCreationTime(&readTime), RVDB_OK);
  EXPECT_EQ(readTime, time);
  int allMine = -1;
  CString others;
  EXPECT_EQ(read->CheckOwnership(&allMine, &others), RVDB_OK);
  EXPECT_EQ(allMine, 1);
  // A file of another user below makes the tree not all mine.
  FakeDatabase::Execute("INSERT INTO T_User(C_User) VALUES ('bob')");
  const int32_t file = FakeDatabase::AddFile(sub.Id(), "b.jpg");
  FakeDatabase::Execute("UPDATE T_Files SET C_RefUserID=(SELECT C_UserID FROM T_User WHERE C_User='bob') WHERE "
                        "C_FileID=" + std::to_string(file));
  EXPECT_EQ(read->CheckOwnership(&allMine, &others), RVDB_OK);
  EXPECT_EQ(allMine, 0);
  EXPECT_EQ(others, CString("bob"));
  read->Release();

  Folder none("C:\\Nobody\\");
  ASSERT_EQ(none->Commit(), RVDB_OK);
  EXPECT_EQ(none->IsOwnedByCurrentUser(&mine), RVDB_E_FAIL);
}

TEST(DirectoryRows, FoldersOnDiskLendTheirAttributes) {
  FakeDrives drives;
  FakeDatabase database;
  std::filesystem::create_directories(drives.Folder("mnt/disk/.secret"));
  Folder hidden("D:\\.secret\\");
  ASSERT_EQ(hidden.result, RVDB_OK);
  EXPECT_EQ(hidden.Flags() & 0x2, 0x2);
  ASSERT_EQ(hidden->Commit(), RVDB_OK);
  EXPECT_EQ(FakeDatabase::Scalar("SELECT C_DirectoryFlags FROM T_Directory WHERE C_Directory='\\.secret\\'") & 0x2, 0x2);

  std::ofstream(drives.Folder("mnt/disk/file.txt")) << "x";
  EXPECT_EQ(Folder("D:\\file.txt\\").result, RVDB_E_FAIL);
  EXPECT_EQ(Folder("Z:\\nowhere\\").result, RVDB_E_FAIL);
}

TEST(DirectoryRows, TheVolumeIsFoundWhereItIsMountedNow) {
  FakeDrives drives;
  FakeDatabase database;
  Folder stick("E:\\DCIM\\");
  ASSERT_EQ(stick->Commit(), RVDB_OK);
  EXPECT_EQ(stick.Flags() & 0x1, 0) << "flags as they were read before the commit";
  EXPECT_EQ(FakeDatabase::Scalar("SELECT C_DirectoryFlags FROM T_Directory WHERE C_Directory='\\'"), 1)
      << "a removable root is invisible";
  CString text;
  EXPECT_EQ(stick->GetPathText(&text), RVDB_OK);
  EXPECT_EQ(text, CString("E:\\DCIM\\"));
  EXPECT_EQ(stick->GetNetworkRoot(&text), RVDB_E_NOT_NETWORK);

  Folder share("\\\\nas\\photos\\2020\\");
  ASSERT_EQ(share->Commit(), RVDB_OK);
  EXPECT_EQ(share->GetNetworkRoot(&text), RVDB_OK);
  EXPECT_EQ(text, CString("\\\\nas\\photos\\"));
  EXPECT_EQ(share->GetDriveText(&text), RVDB_OK);
  EXPECT_EQ(text, CString("G:\\"));

  IRVDBDirectory* found = nullptr;
  ASSERT_EQ(IRVDBDirectory::ConstructDir(&found, "\\\\NAS\\Photos\\2020", 4, 0), RVDB_OK)
      << "network roots are compared without regard to case";
  found->Release();
  ASSERT_EQ(IRVDBDirectory::ConstructDir(&found, "\\\\nas\\photos\\2020", 4, 0), RVDB_OK);
  found->Release();
  ASSERT_EQ(IRVDBDirectory::ConstructDir(&found, "G:\\2020", 4, 0), RVDB_OK);
  found->Release();
  EXPECT_EQ(IRVDBDirectory::ConstructDir(&found, "E:\\DCIM", 2, static_cast<int>(FakeDrives::kStickSerial)), RVDB_OK);
  found->Release();
  EXPECT_EQ(IRVDBDirectory::ConstructDir(&found, "E:\\DCIM", 1, static_cast<int>(FakeDrives::kStickSerial)),
            RVDB_E_NO_DIRECTORY);
  EXPECT_EQ(IRVDBDirectory::ConstructDir(&found, "E:\\DCIM", 5, 0), RVDB_E_INVALIDARG);
  EXPECT_EQ(IRVDBDirectory::ConstructDirFromID(&found, 999999), RVDB_E_FAIL);
  EXPECT_EQ(found, nullptr);

  drives.Mount({drives.Standard()[0]});
  RVDBInvalidateDrive(nullptr);
  EXPECT_EQ(stick->GetPathText(&text), RVDB_E_NO_DRIVE);
  EXPECT_EQ(share->GetDriveText(&text), RVDB_E_NO_DRIVE);
}

}  // namespace
}  // namespace rvdba
