#include "rvdba/backup/RVDBBackupSize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"
#include "rvdba/server/CDBAccess.h"
#include "rvdba/server/CDBAccessMap.h"
#include "tests/rvdba/mapping/MappingTestEnv.h"
#include "tests/rvdba/mirror/MirrorTestRows.h"
#include "tests/rvdba/support/Ref.h"

namespace rvdba {
namespace {

using test::FakeDatabase;
using test::FakeDrives;
using test::FileRow;
using test::Ref;
using test::StatementTrace;

// A file row of the given size (a power of two, so that sums name the set).
int32_t SizedFile(const std::string& folder, const std::string& name, int64_t size) {
  const int32_t id = FileRow(folder, name);
  FakeDatabase::Execute("UPDATE T_Files SET C_FileSize=" + std::to_string(size) + ", C_LastWriteTime=100 WHERE "
                        "C_FileID=" + std::to_string(id));
  return id;
}

// The sum of the sizes of the files the backup list takes.
int64_t ListedSize(int limitation, IRVDBCondition* further = nullptr) {
  Ref<IRVDBRead> read;
  EXPECT_EQ(RVDBCreateBackupableRead(&read.p, limitation, further), RVDB_OK);
  if (!read.p) return -1;
  EXPECT_EQ(read->AddColumnOfInterest(RVDBF_C_FileID | RVDBF_C_Filesize, 0), RVDB_OK);
  EXPECT_EQ(read->Execute(-1), RVDB_OK);
  int64_t sum = 0;
  for (;;) {
    Ref<IRVDBDataSet> row;
    if (read->Fetch(&row.p) != RVDB_OK) break;
    int64_t size = 0;
    row->GetFilesize(&size);
    sum += size;
  }
  return sum;
}

int64_t NeededSize(int limitation, IRVDBCondition* further = nullptr) {
  int64_t size = -7;
  EXPECT_EQ(RVDBGetNeededBackupSize(&size, limitation, further), RVDB_OK) << limitation;
  return size;
}

void BackedUpAt(int32_t file, int64_t time) {
  const int32_t copy = FileRow("C:\\Copies\\", "copy" + std::to_string(file) + ".jpg");
  FakeDatabase::Execute("UPDATE T_Files SET C_FileFlags=4 WHERE C_FileID=" + std::to_string(copy));
  test::RecordBackup(file, copy, time);
}

TEST(BackupSize, TheSizeCountsWhatTheListTakes) {
  FakeDrives drives;
  FakeDatabase database;
  SizedFile("C:\\Photos\\", "fixed.jpg", 1);
  const int32_t share = SizedFile("\\\\nas\\photos\\Photos\\", "share.jpg", 2);
  SizedFile("E:\\DCIM\\", "stick.jpg", 4);
  const int32_t hidden = SizedFile("C:\\Photos\\", "hidden.jpg", 8);
  FakeDatabase::Execute("UPDATE T_Files SET C_FileFlags=2 WHERE C_FileID=" + std::to_string(hidden));
  SizedFile("C:\\Special\\", "special.jpg", 16);
  FakeDatabase::Execute("UPDATE T_Directory SET C_DirectoryType=3 WHERE C_Directory='\\Special\\'");
  const int32_t bobs = SizedFile("C:\\Photos\\", "bob.jpg", 32);
  FakeDatabase::Execute("INSERT INTO T_User(C_User) VALUES ('bob')");
  FakeDatabase::Execute("UPDATE T_Files SET C_RefUserID=(SELECT C_UserID FROM T_User WHERE C_User='bob') WHERE "
                        "C_FileID=" + std::to_string(bobs));
  const int32_t marked = SizedFile("C:\\Photos\\", "marked.jpg", 64);
  FakeDatabase::Execute("UPDATE T_Files SET C_FileFlags=524288 WHERE C_FileID IN (" + std::to_string(marked) + "," +
                        std::to_string(share) + ")");

  const struct {
    int limitation;
    int64_t listed;
  } cases[] = {{0, 1 + 2 + 64}, {1, 1 + 2 + 64}, {2, 2 + 64}};
  for (const auto& c : cases) {
    EXPECT_EQ(ListedSize(c.limitation), c.listed) << c.limitation;
    EXPECT_EQ(NeededSize(c.limitation), c.listed) << c.limitation;
  }
  // A further condition narrows both alike.
  Ref<IRVDBCondition> folder;
  ASSERT_EQ(RVDBCreateDirectoryCondition(&folder.p, "\\\\nas\\photos\\Photos\\"), RVDB_OK);
  EXPECT_EQ(ListedSize(0, folder.p), 2);
  EXPECT_EQ(NeededSize(0, folder.p), 2);
}

TEST(BackupSize, BackedUpFilesCountAgainOnlyWhenChangedSince) {
  FakeDrives drives;
  FakeDatabase database;
  const int32_t unchanged = SizedFile("C:\\Photos\\", "unchanged.jpg", 1);
  const int32_t newer = SizedFile("C:\\Photos\\", "newer.jpg", 2);
  const int32_t retouched = SizedFile("C:\\Photos\\", "retouched.jpg", 4);
  SizedFile("C:\\Photos\\", "never.jpg", 8);
  BackedUpAt(unchanged, 200);
  BackedUpAt(newer, 50);
  BackedUpAt(retouched, 200);
  FakeDatabase::Execute("INSERT INTO T_VisualInfo(C_RefFileID, C_JpxLastWrite) VALUES (" + std::to_string(retouched) +
                        ", 300)");
  EXPECT_EQ(ListedSize(0), 1 + 2 + 4 + 8);
  EXPECT_EQ(NeededSize(0), 2 + 4 + 8);
  EXPECT_EQ(ListedSize(1), 8) << "files with a backup copy are left out";
  EXPECT_EQ(NeededSize(1), 8);
}

TEST(BackupSize, StatementsAndRefusals) {
  FakeDrives drives;
  FakeDatabase database;
  EXPECT_EQ(NeededSize(0), -7) << "no backupable file leaves the size alone";
  SizedFile("C:\\Photos\\", "a.jpg", 5);
  {
    StatementTrace trace;
    EXPECT_EQ(NeededSize(1), 5);
    const std::string prefix = "IRVDBBackupInfo::GetNeededBackupSize: ";
    const std::string text = trace.Text();
    const size_t at = text.find(prefix);
    ASSERT_NE(at, std::string::npos) << text;
    const std::string sql = text.substr(at + prefix.size(), text.find('\n', at) - at - prefix.size());
    EXPECT_EQ(std::count(sql.begin(), sql.end(), '('), std::count(sql.begin(), sql.end(), ')')) << sql;
  }
  int64_t size = -7;
  EXPECT_EQ(RVDBGetNeededBackupSize(&size, 3, nullptr), RVDB_E_INVALIDARG);
  EXPECT_EQ(size, -7);
  EXPECT_NE(CDBAccessMap::Instance().GetDBAccessPtr()->GetLastErrorText().find("invalid Limitation!"),
            std::string::npos);
  EXPECT_EQ(ListedSize(3), 5) << "the list of another limitation takes all backupable files";
}

}  // namespace
}  // namespace rvdba
