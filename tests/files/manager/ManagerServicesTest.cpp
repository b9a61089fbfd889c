/*
 * Checks the free functions and manager calls around drives, genre lists, path names, volume
 * markers, folder searches and dropped files. FakeMachine or a temporary folder supplies real
 * files, and ToDrivePath turns their Linux paths into the drive form the functions expect. Many
 * checks run through small tables of input and expected result. Several functions write into the
 * caller's buffer or string, so the tests look at both that and the return value.
 */
#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "files/arrays/CFileInfoArray.h"
#include "files/drives/CDriveManager_Tesso.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/GenreLists.h"
#include "files/manager/ManagerServices.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "platform/files/PathConversion.h"
#include "platform/files/SpecialFolders.h"
#include "platform/files/Volumes.h"
#include "platform/registry/Profile.h"
#include "tests/files/support/FakeMachine.h"
#include "tests/support/DiscImage.h"

namespace fs = std::filesystem;
using lumira::test::FakeMachine;

namespace {

TEST(ManagerServices, CdTracksAndDiscKinds) {
  FakeMachine machine;
  // Drives are numbered from A = 0: the disc is D: (3), and the two mounted volumes follow as E:
  // (4) and F: (5).
  machine.SetOptical({{lumira::test::WriteDiscImage(machine.dir), true, ""}});
  machine.Mount({{"DVD", "4444-DDDD"}, {"HALF", "5555-EEEE"}});
  for (const char* folder : {"DVD/VIDEO_TS", "DVD/AUDIO_TS", "HALF/VIDEO_TS"})
    fs::create_directories(machine.dir.path() / "media/ann" / folder);
  CTavikQZ* manager = GetTavikQZ();
  CFileInfo* record = new CFileInfo;
  // The record is counted by references, so the test takes one here and gives it back with Release
  // instead of deleting it.
  record->AddRef();
  // The track index starts at 0 while file names start at 1: index 0 gives Track01.cda.
  ASSERT_EQ(manager->GetCDTrackFileInfo(3, 0, record), 1);
  EXPECT_STREQ(record->GetPath(), "D:\\Track01.cda");
  EXPECT_EQ(record->GetType(), FileTypeCdTrack);
  EXPECT_EQ(manager->GetCDTrackFileInfo(3, 2, record), 0);
  record->Release();
  // E: holds both VIDEO_TS and AUDIO_TS and gives 5; F: has VIDEO_TS alone, which is not enough.
  EXPECT_EQ(manager->GetDiscType(4), 5);
  EXPECT_EQ(manager->GetDiscType(5), 0);
  // C:, D:, E: and F:.
  EXPECT_EQ(CountLogicalDrives(), 4);

  char folder[MAX_PATH] = {};
  // No folder has been set for E: yet, so the call reports 0.
  EXPECT_EQ(manager->GetDriveFolder(4, folder), 0);
  manager->SetDriveFolder("E:\\VIDEO_TS\\");
  // This text names no drive; the folder stored for E: must survive it.
  manager->SetDriveFolder("DRIVELIST\\");
  ASSERT_EQ(manager->GetDriveFolder(4, folder), 1);
  EXPECT_STREQ(folder, "E:\\VIDEO_TS\\");
  // 26 lies just past Z (25).
  EXPECT_EQ(manager->GetDriveFolder(26, folder), 0);
  EXPECT_EQ(manager->GetDriveFolder(4, nullptr), 0);
}

TEST(GenreLists, AudioIsTheStandardListVideoAndPicturesGrow) {
  const DWORD mp3 = FileTypeMp3;
  const DWORD video = GetFileTypeOfExtension("a.avi");
  ASSERT_EQ(GetMediaClassOfType(video), MediaClassVideo);
  EXPECT_STREQ(GetGenreName(0, mp3), "Blues");
  EXPECT_STREQ(GetGenreName(125, mp3), "Dance Hall");
  // Only the low byte of the number counts: 256 + 17 is read as 17.
  EXPECT_STREQ(GetGenreName(256 + 17, mp3), "Rock");
  EXPECT_EQ(GetGenreName(126, mp3), nullptr);
  EXPECT_EQ(FindGenre("Rock", mp3), 17u);
  // The search minds case, and 0xFFFF means not found. Without a media type, as in the next line,
  // the answer is 0, which equals a valid index.
  EXPECT_EQ(FindGenre("rock", mp3), 0xFFFFu);
  EXPECT_EQ(FindGenre("Rock", FileTypeNone), 0u);
  // The audio list is fixed, so adding even a name it holds is refused with -1.
  EXPECT_EQ(AddGenre("Rock", mp3), -1);

  // The test needs the video and picture lists to be empty at its start, since the indexes below
  // count from 0.
  EXPECT_EQ(GetGenreName(0, video), nullptr);
  for (int i = 0; i < GenreListSize; ++i) ASSERT_EQ(AddGenre(("genre " + std::to_string(i)).c_str(), video), i);
  // With the list full the call returns 125 and does not keep the name, as the lookup after it
  // shows.
  EXPECT_EQ(AddGenre("one too many", video), 125);
  EXPECT_EQ(FindGenre("one too many", video), 0xFFFFu);
  EXPECT_STREQ(GetGenreName(3, video), "genre 3");
  // Pictures have a list of their own: the first entry gets index 0 although the video list is
  // full.
  EXPECT_EQ(AddGenre("Holiday", FileTypePicture), 0);
  EXPECT_EQ(FindGenre("Holiday", FileTypePicture), 0u);
}

TEST(ManagerServices, NamesPathsAndMarkers) {
  // A suffix is an underscore, digits and a k in either case. It goes only if a name is left
  // before it, so "_64k" stays, and "a_b_32k" loses just the last part. Folder and extension are
  // dropped as well.
  struct Strip {
    const char* in;
    const char* out;
  } strips[] = {{"song_192k", "song"}, {"song_k", "song_k"}, {"song192k", "song192k"},
                {"C:\\music\\tune_128K.mp3", "tune"}, {"_64k", "_64k"}, {"a_b_32k", "a_b"}};
  for (const Strip& s : strips) {
    char buffer[64] = {};
    std::strcpy(buffer, s.in);
    StripRateSuffix(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, s.out) << s.in;
  }
  const std::string trash = platform::ToDrivePath(platform::SpecialLinuxFolder(CSIDL_LOCAL_APPDATA) + "/Trash/files/a.jpg");
  // The recycler must be a folder directly under the drive with exactly that name, in either case.
  // "Recycled2" and a Recycled folder inside photos do not count, while the Linux trash folder
  // does.
  const std::pair<std::string, int> recyclers[] = {{"C:\\RECYCLED\\a.jpg", 1}, {"C:\\Recycler", 1},
                                                   {"C:\\Recycled2\\a.jpg", 0}, {"C:\\photos\\Recycled\\a.jpg", 0},
                                                   {trash, 1}, {"", 0}};
  for (const auto& [path, expected] : recyclers) EXPECT_EQ(IsRecyclerPath(path.c_str()), expected) << path;

  const std::pair<UINT, UINT> kinds[] = {{DRIVE_REMOVABLE, 64016}, {DRIVE_FIXED, 64015}, {DRIVE_CDROM, 64017},
                                         {DRIVE_REMOTE, 62346}};
  for (const auto& [type, id] : kinds) EXPECT_EQ(GetDriveKindTextId(type), id) << type;
  const char* jpg = GetExtensionOfType(FileTypePicture);
  ASSERT_NE(jpg, nullptr);
  EXPECT_EQ(GetFileTypeOfExtension(jpg), FileTypePicture);
  // An unknown type has no extension and gives null, so the result needs a check before use.
  EXPECT_EQ(GetExtensionOfType(999), nullptr);

  lumira::test::TempDir dir;
  BYTE marker[VolumeMarkerSize];
  // The label starts at byte 0 and the fixed text at byte 52, both closed by a zero, as they are
  // read here as C strings.
  MakeVolumeMarker(marker, "HOLIDAY 2026");
  EXPECT_STREQ(reinterpret_cast<const char*>(marker), "HOLIDAY 2026");
  EXPECT_STREQ(reinterpret_cast<const char*>(marker + 52), "TESSO");
  const std::string ini = platform::ToDrivePath(dir.file("volume.ini"));
  ASSERT_TRUE(WriteVolumeMarker(ini.c_str(), marker));
  BYTE back[VolumeMarkerSize] = {};
  // GetPrivateProfileStruct succeeds only if the size and the stored checksum agree, so this also
  // proves the entry was written in the form Windows reads.
  ASSERT_TRUE(GetPrivateProfileStruct("VOLUME", "THISCD", back, sizeof back, ini.c_str()));
  EXPECT_EQ(std::memcmp(back, marker, sizeof back), 0);
  EXPECT_EQ(WriteVolumeMarker(nullptr, marker), 0);
  EXPECT_EQ(GetFileSize32(platform::ToDrivePath(dir.write("five", "12345")).c_str()), 5u);
  // A missing file gives 0, the same answer as an empty one.
  EXPECT_EQ(GetFileSize32(platform::ToDrivePath(dir.file("none")).c_str()), 0u);
}

TEST(ManagerServices, FoldersAreSearchedForMediaDepthFirst) {
  lumira::test::TempDir dir;
  fs::create_directories(dir.path() / "top/empty");
  fs::create_directories(dir.path() / "top/films/deep");
  dir.write("top/films/deep/clip.avi", "x");
  dir.write("top/notes.doc", "x");
  const std::string top = platform::ToDrivePath((dir.path() / "top").string());
  CString folder = top.c_str();
  // With FALSE the subfolders are not entered, and notes.doc is no media file.
  EXPECT_EQ(FolderHasMedia(folder, FALSE), 0);
  // On success the string is overwritten with the folder that holds the file, here two levels
  // down.
  EXPECT_EQ(FolderHasVideo(folder, TRUE), 1);
  EXPECT_STREQ(folder, (top + "\\films\\deep").c_str());
  // The search above changed the string, so it is set back to show that a failed search leaves it
  // alone.
  folder = top.c_str();
  EXPECT_EQ(FolderHasMediaOfType(FileTypePicture, folder, TRUE), 0);
  EXPECT_STREQ(folder, top.c_str());
}

}  // namespace

namespace {

TEST(DropFilesOnTarget, RecordsAreCopiedOrMovedIntoAFolder) {
  FakeMachine machine;
  fs::create_directories(machine.dir.path() / "album");
  fs::create_directories(machine.dir.path() / "drop");
  machine.dir.write("album/a.jpg", "x");
  machine.dir.write("album/b.mp3", "x");
  machine.dir.write("list.m3u", "");
  const std::string album = platform::ToDrivePath((machine.dir.path() / "album").string());
  const std::string drop = platform::ToDrivePath((machine.dir.path() / "drop").string());
  CFileInfoArray records;
  for (const char* name : {"a.jpg", "b.mp3"}) {
    CFileInfo* record = new CFileInfo;
    record->AddRef();
    ASSERT_EQ(GetTavikQZ()->GetFileInfo((album + "\\" + name).c_str(), record, 1, nullptr, 0, 1), 1);
    records.Add(record);
    // The test gives up its own reference after Add; from here on it relies on the array to keep
    // the record alive.
    record->Release();
  }
  // With both flags FALSE the files are copied straight into the folder, and the result counts the
  // records handled.
  EXPECT_EQ(DropFilesOnTarget(records, drop.c_str(), FALSE, FALSE, nullptr, TRUE, FALSE), 2);
  EXPECT_TRUE(fs::exists(machine.dir.path() / "drop/a.jpg"));
  EXPECT_TRUE(fs::exists(machine.dir.path() / "album/a.jpg"));
  // With both flags TRUE the files are moved, into a subfolder named after their source folder:
  // album/b.mp3 becomes drop/album/b.mp3.
  EXPECT_EQ(DropFilesOnTarget(records, drop.c_str(), TRUE, TRUE, nullptr, TRUE, FALSE), 2);
  EXPECT_TRUE(fs::exists(machine.dir.path() / "drop/album/b.mp3"));
  EXPECT_FALSE(fs::exists(machine.dir.path() / "album/b.mp3"));
  machine.Pump();

  // Play lists take records once the play engine registers.
  EXPECT_EQ(DropFilesOnTarget(records, nullptr, FALSE, FALSE, nullptr, TRUE, FALSE), 0);
  const std::string list = platform::ToDrivePath(machine.dir.file("list.m3u"));
  EXPECT_EQ(DropFilesOnTarget(records, list.c_str(), FALSE, FALSE, nullptr, TRUE, FALSE), 0);
  // No records means nothing handled, even with a valid folder.
  EXPECT_EQ(DropFilesOnTarget(CFileInfoArray(), drop.c_str(), FALSE, FALSE, nullptr, TRUE, FALSE), 0);
}

}  // namespace
