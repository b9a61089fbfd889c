/*
 * Checks which changes a monitor reports after it was given the record of a folder or a file. The
 * record's flat bytes come from a short-lived file info object; SetRecord hands them to the
 * monitor, and HasChanged is asked again after the disk was altered. A folder's new entries are
 * collected until Reset clears them. The folder test first waits for the file clock to move on, so
 * that the new files get later stamps than the moment the record was set.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "browser/items/CMediaBrowserServices.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "files/notify/CFileMonitor.h"
#include "foundation/paths/CTessoPath.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Time.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The file system stamps files from a coarse clock; this waits until a file
// written now is stamped after `stamp`.
void WaitForFileClockPast(const lumira::test::TempDir& dir, const FILETIME& stamp) {
  const std::string probe = platform::ToDrivePath(dir.file("probe"));
  for (int i = 0; i < 100000; ++i) {
    // The probe is removed first because overwriting a file keeps its creation time, and the loop
    // needs both times to pass the stamp.
    fs::remove(dir.file("probe"));
    dir.write("probe", "x");
    WIN32_FIND_DATA data;
    HANDLE find = FindFirstFileA(probe.c_str(), &data);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    FindClose(find);
    if (CompareFileTime(&data.ftLastWriteTime, &stamp) > 0 && CompareFileTime(&data.ftCreationTime, &stamp) > 0)
      return;
  }
  FAIL() << "the file clock never passed the stamp";
}

std::vector<BYTE> RecordOf(const std::string& path, DWORD type) {
  CFileInfo* record = new CFileInfo;
  // The object counts its references: AddRef takes one and Release gives it up once the bytes are
  // copied out, so the returned vector does not depend on it.
  record->AddRef();
  record->SetPath(path.c_str());
  record->SetType(type);
  std::vector<BYTE> flat(CFileInfo::PlayerRecordSize);
  record->ExportPlayerRecord(flat.data());
  record->Release();
  return flat;
}

TEST(CFileMonitor, AFolderListsNewMediaFilesAndFolders) {
  CMediaBrowserServices::Register();
  lumira::test::TempDir dir;
  fs::create_directories(dir.path() / "album");
  dir.write("album/old.jpg", "x");
  const std::string folder = platform::ToDrivePath((dir.path() / "album").string());
  CFileMonitor monitor;
  const auto record = RecordOf(folder, FileTypeFolder);
  ASSERT_TRUE(monitor.SetRecord(record.data()));
  FILETIME stamp;
  GetSystemTimeAsFileTime(&stamp);
  WaitForFileClockPast(dir, stamp);
  EXPECT_FALSE(monitor.HasChanged());

  dir.write("album/new.jpg", "x");
  dir.write("album/notes.txt", "x");
  fs::create_directories(dir.path() / "album/sub");
  EXPECT_TRUE(monitor.HasChanged());
  std::vector<std::string> created;
  for (int i = 0; i < monitor.GetCreatedCount(); ++i) created.push_back(monitor.GetCreated(i));
  std::sort(created.begin(), created.end());
  // The text file is not listed as it is no media file, while the new folder is. With two entries,
  // index 2 is out of range and gives null.
  EXPECT_EQ(created, (std::vector<std::string>{folder + "\\new.jpg", folder + "\\sub"}));
  EXPECT_EQ(monitor.GetWrittenCount(), 2);
  EXPECT_EQ(monitor.GetCreated(2), nullptr);
  EXPECT_EQ(monitor.GetWritten(-1), nullptr);
  monitor.Reset();
  EXPECT_EQ(monitor.GetCreatedCount(), 0);
  EXPECT_FALSE(monitor.HasChanged());
  SetMediaBrowserServices(nullptr);
}

TEST(CFileMonitor, AFileChangesWithItsSizeOrTimes) {
  lumira::test::TempDir dir;
  const std::string path = platform::ToDrivePath(dir.write("a.mp3", "12345"));
  CFileMonitor monitor;
  const auto record = RecordOf(path, FileTypeMp3);
  ASSERT_TRUE(monitor.SetRecord(record.data()));
  EXPECT_FALSE(monitor.HasChanged());
  // Same times (kept), other size.
  const auto time = fs::last_write_time(dir.file("a.mp3"));
  dir.write("a.mp3", "123456");
  // Putting the old write time back leaves the size, 5 bytes before and 6 now, as the difference
  // to be found.
  fs::last_write_time(dir.file("a.mp3"), time);
  EXPECT_TRUE(monitor.HasChanged());
  fs::remove(dir.file("a.mp3"));
  EXPECT_FALSE(monitor.HasChanged());

  EXPECT_FALSE(monitor.SetRecord(nullptr));
  const auto empty = std::vector<BYTE>(CFileInfo::PlayerRecordSize);
  EXPECT_FALSE(monitor.SetRecord(empty.data()));
  EXPECT_FALSE(monitor.HasChanged());
}

}  // namespace
