/*
 * Pins down how a path becomes the SQL that finds its volume, folder and file. The clause test
 * feeds locations straight in, the path test needs the fake drives in place before an info object
 * is built, and the lookup test adds a database to follow a path all the way to a file id. The
 * last test checks how a unit of work turns its answer into a result code.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "rvdba/frame/CIBPPExtensionException.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mapping/CDBDirInfo.h"
#include "rvdba/mapping/CDBDirectory.h"
#include "rvdba/mapping/CDBFileInfo.h"
#include "rvdba/mapping/RVDBLocationClause.h"
#include "rvdba/mapping/RVDBWork.h"
#include "tests/rvdba/mapping/MappingTestEnv.h"

namespace rvdba {
namespace {

using test::FakeDatabase;
using test::FakeDrives;

TEST(LocationClause, GoldenTexts) {
  struct Case {
    const char* what;
    int location;
    int32_t serial;
    const char* root;
    // Locations 1 to 3 are told apart by serial and do not show the root. Location 4 goes by the
    // root alone, with a closing backslash added when missing and apostrophes doubled, so the
    // serial 99 below leaves no mark. Serials are written signed: 0x80000001 becomes -2147483647.
    const char* clause;
  } cases[] = {
      {"fixed disk", 1, 1234, "C:", " C_Location=1 AND C_VolumeSerial=1234"},
      {"highest bit set: negative decimal", 1, static_cast<int32_t>(0x80000001u), "C:",
       " C_Location=1 AND C_VolumeSerial=-2147483647"},
      {"removable", 2, -1, "E:", " C_Location=2 AND C_VolumeSerial=-1"},
      {"disc", 3, 7, "F:", " C_Location=3 AND C_VolumeSerial=7"},
      {"share without backslash", 4, 0, "\\\\srv\\photos", " C_Location=4 AND C_Drive='\\\\srv\\photos\\'"},
      {"share with backslash", 4, 0, "\\\\srv\\photos\\", " C_Location=4 AND C_Drive='\\\\srv\\photos\\'"},
      {"apostrophe in the share", 4, 99, "\\\\srv\\ann's", " C_Location=4 AND C_Drive='\\\\srv\\ann''s\\'"},
  };
  for (const auto& c : cases) {
    std::ostringstream sql;
    AppendLocationClause(sql, c.location, c.serial, c.root);
    EXPECT_EQ(sql.str(), c.clause) << c.what;
  }
  for (int location : {0, 5, -1}) {
    std::ostringstream sql;
    try {
      AppendLocationClause(sql, location, 1, "C:");
      ADD_FAILURE() << location;
    } catch (const CIBPPExtensionException& error) {
      EXPECT_EQ(error.ErrorMessage(), "unexpected Locationtype!");
      EXPECT_EQ(error.ErrorCode(), RVDB_E_INVALIDARG);
      EXPECT_EQ(error.Origin(), "CDBFileInfo::GetFileID");
    }
    // The location number is written before it is judged, so a throw leaves the start of a clause
    // in the stream.
    EXPECT_EQ(sql.str(), " C_Location=" + std::to_string(location));
  }
}

TEST(LocationRecords, PathsGiveRootFolderAndName) {
  // A network drive carries the serial its volume information gives.
  constexpr int32_t kAnySerial = INT32_MIN;
  FakeDrives drives;
  struct Case {
    const char* path;
    bool isFile;
    const char* root;
    int location;
    int32_t serial;
    const char* folder;
    const char* quotedFolder;
  } cases[] = {
      {"C:\\Photos\\Rock'n'Roll\\img.jpg", true, "C:", 1, static_cast<int32_t>(FakeDrives::kSystemSerial),
       "\\Photos\\Rock'n'Roll\\", "'\\Photos\\Rock''n''Roll\\'"},
      {"D:\\Photos\\2005\\", false, "D:", 1, static_cast<int32_t>(FakeDrives::kDiskSerial), "\\Photos\\2005\\",
       "'\\Photos\\2005\\'"},
      {"D:\\Photos\\2005", false, "D:", 1, static_cast<int32_t>(FakeDrives::kDiskSerial), "\\Photos\\2005\\",
       "'\\Photos\\2005\\'"},
      {"e:\\a.jpg", true, "e:", 2, static_cast<int32_t>(FakeDrives::kStickSerial), "\\", "'\\'"},
      {"\\\\server\\share\\a\\b.jpg", true, "\\\\server\\share", 4, 0, "\\a\\", "'\\a\\'"},
      {"G:\\2020\\b.jpg", true, "\\\\nas\\photos\\", 4, kAnySerial, "\\2020\\", "'\\2020\\'"},
  };
  for (const auto& c : cases) {
    const CDBDirInfo info(c.path, c.isFile);
    EXPECT_EQ(info.rootText, c.root) << c.path;
    EXPECT_EQ(info.location, c.location) << c.path;
    if (c.serial != kAnySerial) {
      EXPECT_EQ(info.serial, c.serial) << c.path;
      EXPECT_EQ(info.quotedSerial, "'" + std::to_string(c.serial) + "'") << c.path;
    }
    EXPECT_TRUE(info.valid) << c.path;
    EXPECT_EQ(info.folderText, c.folder) << c.path;
    EXPECT_EQ(info.quotedFolder, c.quotedFolder) << c.path;
  }
  const CDBFileInfo file("C:\\Photos\\It's.JPG");
  EXPECT_EQ(file.fileName, "It's.JPG");
  EXPECT_EQ(file.quotedFileName, "'It''s.JPG'");
  EXPECT_EQ(file.folderText, "\\Photos\\");
  // A letter with no drive is no error at construction: the object reports itself not valid, with
  // location 0. For such a path it is GetFileID that throws, as the lookup test shows.
  const CDBLocationInfo absent("Z:\\x.jpg");
  EXPECT_FALSE(absent.valid);
  EXPECT_EQ(absent.location, 0);
}

TEST(LocationRecords, FileLookupFindsTheRowOrAnswersMinusOne) {
  FakeDrives drives;
  FakeDatabase database;
  IRVDBDirectory* folder = nullptr;
  ASSERT_EQ(RVDBCreateDirectory(&folder, "C:\\Photos\\Ann's\\"), RVDB_OK);
  ASSERT_EQ(folder->Commit(), RVDB_OK);
  int folderId = 0;
  folder->GetDirectoryID(&folderId);
  folder->Release();
  // The folder has to be committed before this, since the file row stores its id.
  const int32_t fileId = FakeDatabase::AddFile(folderId, "it's.jpg");
  EXPECT_EQ(CDBFileInfo("C:\\Photos\\Ann's\\it's.jpg").GetFileID(0, nullptr), fileId);
  EXPECT_EQ(CDBFileInfo("C:\\Photos\\Ann's\\It's.jpg").GetFileID(0, nullptr), -1) << "names keep their case";
  EXPECT_EQ(CDBFileInfo("C:\\Photos\\Ann's\\other.jpg").GetFileID(0, nullptr), -1);
  EXPECT_EQ(CDBFileInfo("D:\\Photos\\Ann's\\it's.jpg").GetFileID(0, nullptr), -1) << "another volume";
  EXPECT_THROW(CDBFileInfo("Z:\\Photos\\it's.jpg").GetFileID(0, nullptr), CIBPPExtensionException);
}

// A scope whose work never completed (no transaction or statement could be
// made) must not report success.
TEST(LocationRecords, WorkThatNeverCompletedIsNoSuccess) {
  FakeDatabase database;
  // The callable's bool alone separates these two results.
  EXPECT_EQ(RunWork([] { return false; }), RVDB_E_OUTOFMEMORY);
  EXPECT_EQ(RunWork([] { return true; }), RVDB_OK);
}

}  // namespace
}  // namespace rvdba
