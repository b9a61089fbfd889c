/*
 * Writes and reads the rows the mirroring tests share, through the fake database that the calling
 * test has set up.
 */
#include "tests/rvdba/mirror/MirrorTestRows.h"

#include <algorithm>

#include "rvdba/frame/RVDBSqlText.h"
#include "tests/rvdba/mapping/MappingTestEnv.h"

namespace rvdba::test {

int32_t FileRow(const std::string& path, const std::string& name) {
  return FakeDatabase::AddFile(CommitFolder(path), name);
}

// The record is selected from the original's row, so the name and folder are those it has at this
// moment; an id without a row inserts nothing.
void RecordBackup(int32_t original, int32_t copy, int64_t time) {
  FakeDatabase::Execute(
      "INSERT INTO T_BackupInfo(C_RefFileID, C_BackupFile, C_FilenameID, C_DirectoryID, C_BackupTime) SELECT "
      "C_FileID, " + std::to_string(copy) + ", C_RefFilenameID, C_RefDirectoryID, " + std::to_string(time) +
      " FROM T_Files WHERE C_FileID=" + std::to_string(original));
}

// The text has to match a single folder row: it holds no drive letter, so the same path on two
// volumes is ambiguous.
int32_t VolumeOf(const std::string& folderText) {
  return static_cast<int32_t>(
      FakeDatabase::Scalar("SELECT C_RefVolumeID FROM T_Directory WHERE C_Directory=" + SqlQuote(folderText)));
}

std::vector<std::string> FilePaths() {
  const auto values = FakeDatabase::Isql(
      "SELECT D.C_Directory || '|' || N.C_Filename FROM T_Files F JOIN T_Directory D ON "
      "D.C_DirectoryID=F.C_RefDirectoryID JOIN T_Filename N ON N.C_FilenameID=F.C_RefFilenameID;");
  std::vector<std::string> sorted(values);
  // Sorts by byte value, where | follows the letters: \B\x\|mid.jpg comes before \B\|top.jpg.
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

}  // namespace rvdba::test
