// The cache manager names a folder's cache files, hands out at most five
// folders' pairs, writes to the file that takes the data, keeps its
// settings in the user's registry and holds the global folder to its limit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/registry/RegistryApi.h"
#include "tests/support/FileReplacements.h"
#include "tests/support/TempDir.h"
#include "thumbs/rvc3/CRVC3Files.h"
#include "thumbs/rvc3/CRVC3Manager.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::TempDir;
using RvOSAL::RvPath;

// The tests build native paths with std::filesystem, while the manager works on drive-letter
// paths, so each path handed to it passes through here.
RvPath Drive(const fs::path& linux) { return RvPath(platform::ToDrivePath(linux.string()).c_str()); }

// A number the manager keeps in its settings key.
std::optional<DWORD> StoredNumber(const char* name) {
  HKEY key = nullptr;
  // A missing key and a missing value both come back as nullopt, so a comparison with 1u or 2u
  // fails instead of passing on a made-up zero.
  if (RegOpenKeyEx(HKEY_CURRENT_USER, CRVC3Manager::kKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  // size goes in as the room available, four bytes, and the query overwrites it; it has to be set
  // before the call.
  DWORD value = 0, type = 0, size = sizeof value;
  const LONG status = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  return status == ERROR_SUCCESS ? std::optional<DWORD>(value) : std::nullopt;
}

// The manager keeps its switches in the registry, where they outlast a test:
// AtMostFiveFoldersAreOpen, for one, ends with the cache disabled. SetUp therefore sets them again
// before each test and starts from local-first mode. Tests that need a fresh start replace the
// manager themselves.
class CRVC3ManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The folder has to exist even when nothing is cached, because the tests call fs::is_empty and
    // directory_iterator on it, and both throw for a missing path.
    fs::create_directory(dir.path() / "global");
    manager = std::make_unique<CRVC3Manager>();
    ASSERT_TRUE(manager->SetEnabled(true));
    ASSERT_TRUE(manager->SetGlobalMode(false));
    ASSERT_TRUE(manager->SetAutoCleanEnabled(true));
    ASSERT_TRUE(manager->SetGlobalCacheDir(Drive(dir.path() / "global")));
  }
  void TearDown() override {
    // Pairs that nobody holds are closed while both the manager and the temporary folder still
    // exist.
    manager->ReleaseUnusedFiles();
    manager.reset();
  }
  // Creates the folder but not the photo. The cache calls in this file need only the path as a
  // key, so entries can be written, read and removed for a photo that does not exist.
  RvPath Media(const std::string& folder, const std::string& name) {
    fs::create_directories(dir.path() / folder);
    return Drive(dir.path() / folder / name);
  }

  // Declared before the manager so that it is destroyed after it, even if TearDown did not get as
  // far as the reset.
  TempDir dir;
  std::unique_ptr<CRVC3Manager> manager;
};

// A plain TEST without the fixture: the name is computed by a static function from its arguments
// alone, so no settings or folders are needed.
TEST(CRVC3ManagerNames, GlobalNamesCarryTypeSerialAndFolderChecksum) {
  const RvPath global("C:\\cache\\");
  struct Case {
    UINT type;
    const char* name;
  };
  // Folder and serial stay the same, so both hexadecimal parts repeat and only the prefix follows
  // the drive type: 3 gives HDD, 2 gives USB, and 1 falls to UNK.
  const Case cases[] = {{3, "C:\\cache\\HDD-1234ABCD-986A1955.rvc3"}, {2, "C:\\cache\\USB-1234ABCD-986A1955.rvc3"},
                        {4, "C:\\cache\\NET-1234ABCD-986A1955.rvc3"}, {5, "C:\\cache\\DVD-1234ABCD-986A1955.rvc3"},
                        {6, "C:\\cache\\RAM-1234ABCD-986A1955.rvc3"}, {1, "C:\\cache\\UNK-1234ABCD-986A1955.rvc3"}};
  for (const Case& c : cases)
    EXPECT_STREQ(CRVC3Manager::MakeGlobalName(global, RvPath("D:\\Photos\\2007\\"), c.type, 0x1234ABCD)
                     .GetFullPathString()
                     .GetString(),
                 c.name);
}

TEST_F(CRVC3ManagerTest, WritesGoToTheFirstFileOfTheLookupOrder) {
  struct Case {
    const char* what;
    bool globalMode;
    bool localExpected;
  };
  // The text serves as trace message and as folder name, so each mode starts in a folder that has
  // no cache yet.
  const Case cases[] = {{"local first", false, true}, {"global first", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(manager->SetGlobalMode(c.globalMode));
    const RvPath media = Media(c.what, "A.JPG");
    CRVC3Files* files = manager->GetFiles(media, 3, 0x42);
    ASSERT_NE(files, nullptr);
    ASSERT_TRUE(files->IsUsable());
    ASSERT_EQ(files->WriteObject(media, "thumb", 1, 5, 0, nullptr, 0), CRVC3File::kOk);
    files->Release();
    // Release only gives up the hold; this call closes the pair. Its result is a code and not a
    // count: 1 says that no pair is held any more, as the test with five folders shows.
    EXPECT_EQ(manager->ReleaseUnusedFiles(), 1);
    EXPECT_EQ(fs::exists(dir.path() / c.what / "Cache.rvc3"), c.localExpected);
    // Exactly one of the two places may have kept a file, so this is the mirror image of the check
    // before it.
    EXPECT_EQ(!fs::is_empty(dir.path() / "global"), !c.localExpected);
    // The earlier pair is closed, so this one is opened anew and the read below proves that the
    // data reached the disk.
    files = manager->GetFiles(media, 3, 0x42);
    ASSERT_NE(files, nullptr);
    char buffer[8] = {};
    // The length goes in as the number of bytes wanted. The text is then compared by that length,
    // not by a terminator.
    uint64_t length = 5;
    EXPECT_EQ(files->ReadObject(media, buffer, 1, length, 0), CRVC3File::kOk);
    EXPECT_EQ(std::string(buffer, 5), "thumb");
    files->Release();
    manager->ReleaseUnusedFiles();
    // Both rounds share the global folder. A file left here would make the emptiness check of a
    // later round judge the wrong write. The pair is closed first so that no open file is deleted.
    for (const auto& entry : fs::directory_iterator(dir.path() / "global")) fs::remove(entry);
  }
}

TEST_F(CRVC3ManagerTest, AReadOnlyLocalCacheServesReadsAndSendsWritesToTheGlobalFile) {
  const RvPath a = Media("ro", "A.JPG");
  CRVC3Files* files = manager->GetFiles(a, 2, 7);
  ASSERT_NE(files, nullptr);
  ASSERT_EQ(files->WriteObject(a, "local", 1, 5, 0, nullptr, 0), CRVC3File::kOk);
  files->Release();
  // The pair must be closed before the attribute changes, so that the next GetFiles opens the file
  // again and meets it as read-only.
  manager->ReleaseUnusedFiles();
  const std::string local = platform::ToDrivePath((dir.path() / "ro" / "Cache.rvc3").string());
  ASSERT_TRUE(SetFileAttributes(local.c_str(), FILE_ATTRIBUTE_READONLY));
  const RvPath b = Media("ro", "B.JPG");
  // A and B lie in the same folder, so one pair serves both: the read of A comes from the local
  // file while the write of B has to pass it over.
  files = manager->GetFiles(b, 2, 7);
  ASSERT_NE(files, nullptr);
  char buffer[8] = {};
  uint64_t length = 5;
  EXPECT_EQ(files->ReadObject(a, buffer, 1, length, 0), CRVC3File::kOk);
  EXPECT_EQ(std::string(buffer, 5), "local");
  EXPECT_EQ(files->WriteObject(b, "other", 1, 5, 0, nullptr, 0), CRVC3File::kOk);
  files->Release();
  manager->ReleaseUnusedFiles();
  SetFileAttributes(local.c_str(), FILE_ATTRIBUTE_NORMAL);
  // The write of A made the local file, or setting its attribute would have failed, so what lies
  // in the global folder now comes from B.
  EXPECT_FALSE(fs::is_empty(dir.path() / "global"));
}

// A file moved or deleted out of a folder that never had a cache leaves no
// cache file behind in the user's folder (nor a global one) once the
// folder's files are closed: the empty file made on opening goes then.
TEST_F(CRVC3ManagerTest, RemovingAnEntryCreatesNoCacheFile) {
  for (const bool globalMode : {false, true}) {
    SCOPED_TRACE(globalMode ? "global first" : "local first");
    ASSERT_TRUE(manager->SetGlobalMode(globalMode));
    // Each mode gets a folder of its own, so neither round can see a file that the other one left.
    const RvPath media = Media(globalMode ? "g" : "l", "A.JPG");
    CRVC3Files* files = manager->GetFiles(media, 3, 0x42);
    ASSERT_NE(files, nullptr);
    files->RemoveEntry(media);
    files->Release();
    // The checks have to wait for this call, since a file made on opening exists until the pair is
    // closed.
    manager->ReleaseUnusedFiles();
    EXPECT_FALSE(fs::exists(dir.path() / (globalMode ? "g" : "l") / "Cache.rvc3"));
    EXPECT_TRUE(fs::is_empty(dir.path() / "global"));
  }
}

// A cache that holds the entry loses it (the result is the last file's,
// which need not be the one that held it).
TEST_F(CRVC3ManagerTest, RemovingAnEntryTakesItOutOfAnExistingCache) {
  const RvPath media = Media("has", "A.JPG");
  CRVC3Files* files = manager->GetFiles(media, 3, 0x42);
  ASSERT_NE(files, nullptr);
  ASSERT_EQ(files->WriteObject(media, "thumb", 1, 5, 0, nullptr, 0), CRVC3File::kOk);
  files->Release();
  manager->ReleaseUnusedFiles();
  // Closing and reopening first means that the entry is removed from a cache read back from disk,
  // not from one still open since the write.
  files = manager->GetFiles(media, 3, 0x42);
  ASSERT_NE(files, nullptr);
  files->RemoveEntry(media);
  uint64_t length = 0;
  // Only success is ruled out; which code a lookup without an entry gives is left open.
  EXPECT_NE(files->GetObjectLength(media, 1, length), CRVC3File::kOk);
  files->Release();
}

TEST_F(CRVC3ManagerTest, AtMostFiveFoldersAreOpen) {
  CRVC3Files* held[5] = {};
  for (int i = 0; i < 5; ++i) {
    held[i] = manager->GetFiles(Media("f" + std::to_string(i), "A.JPG"), 3, 1);
    ASSERT_NE(held[i], nullptr);
  }
  // The same folder again shares its pair.
  CRVC3Files* again = manager->GetFiles(Media("f0", "B.JPG"), 3, 1);
  EXPECT_EQ(again, held[0]);
  // The shared pair counts its holders. Without this release f0 would still be held after the loop
  // below and the expected counts would not come out.
  again->Release();
  // With all five pairs held, a sixth folder is refused; no pair in use is closed to make room for
  // it.
  EXPECT_EQ(manager->GetFiles(Media("f5", "A.JPG"), 3, 1), nullptr);
  // Giving up f2 frees a place without an explicit ReleaseUnusedFiles: the next request for f5
  // succeeds and the count stays at five, with f0, f1, f3, f4 and f5 open.
  held[2]->Release();
  CRVC3Files* sixth = manager->GetFiles(Media("f5", "A.JPG"), 3, 1);
  ASSERT_NE(sixth, nullptr);
  EXPECT_EQ(manager->GetOpenFolderCount(), 5u);
  for (int i : {0, 1, 3}) held[i]->Release();
  // Three pairs are closed here and f4 and f5 remain, which leaves 5 - 3 = 2 open. The code 11
  // reports that some are still held; once those are released the same call answers 1, although it
  // closes two.
  EXPECT_EQ(manager->ReleaseUnusedFiles(), 11);  // two pairs are still held
  EXPECT_EQ(manager->GetOpenFolderCount(), 2u);
  held[4]->Release();
  sixth->Release();
  EXPECT_EQ(manager->ReleaseUnusedFiles(), 1);
  EXPECT_EQ(manager->GetOpenFolderCount(), 0u);
  // Switching the cache off makes GetFiles answer null even for a folder it served before, so
  // callers have to check the pointer each time.
  ASSERT_TRUE(manager->SetEnabled(false));
  EXPECT_EQ(manager->GetFiles(Media("f0", "A.JPG"), 3, 1), nullptr);
}

TEST_F(CRVC3ManagerTest, TheAutoCleanDeletesTheLeastRecentlyAccessedFilesFirst) {
  // Starts from the higher limit so that setting 2 below is a real lowering in both rounds, which
  // is what triggers the clean.
  ASSERT_TRUE(manager->SetAutoCleanMaxDirSize(4));
  struct File {
    const char* name;
    uint64_t size;
    DWORD accessed;  // high part of the access time: order only
  };
  // 1.5 GiB sparse files: the total passes 4 GiB only with 64-bit sizes.
  const uint64_t big = 3ULL << 29;
  // With a limit of 2 the clean goes from 4.5 to 3.0 GiB by deleting the file accessed at 10, then
  // to 1.5 by deleting the one at 20, and stops before the one at 30. The empty file goes too,
  // although it was accessed last. keep.txt is the oldest and stays; were it counted, the total
  // would still be 3.0 after two deletions and HDD-1-1 would go as well.
  const File files[] = {{"HDD-1-1.rvc3", big, 30}, {"HDD-1-2.rvc3", big, 10}, {"HDD-1-3.rvc3", big, 20},
                        {"HDD-1-4.rvc3", 0, 40},   {"keep.txt", big, 5}};
  for (bool on : {false, true}) {
    SCOPED_TRACE(on ? "on" : "off");
    for (const File& f : files) {
      const fs::path path = dir.path() / "global" / f.name;
      dir.write(std::string("global/") + f.name, "");
      // Growing an empty file sets its size without writing 1.5 GiB of data.
      fs::resize_file(path, f.size);
      HANDLE handle = CreateFile(platform::ToDrivePath(path.string()).c_str(), GENERIC_WRITE, 0, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
      ASSERT_NE(handle, INVALID_HANDLE_VALUE);
      // One step of the high part is about seven minutes, so steps of 10 lie more than an hour
      // apart and the order is beyond doubt.
      const FILETIME time{0, f.accessed + 0x01C00000};
      SetFileTime(handle, nullptr, &time, nullptr);
      // The handle was opened without sharing, so it has to be closed before the clean can delete
      // the file.
      CloseHandle(handle);
    }
    ASSERT_TRUE(manager->SetAutoCleanEnabled(on));
    ASSERT_TRUE(manager->SetAutoCleanMaxDirSize(2));  // lowered: cleans at once
    EXPECT_EQ(fs::exists(dir.path() / "global" / "HDD-1-2.rvc3"), !on);
    EXPECT_EQ(fs::exists(dir.path() / "global" / "HDD-1-3.rvc3"), !on);
    EXPECT_TRUE(fs::exists(dir.path() / "global" / "HDD-1-1.rvc3"));
    EXPECT_EQ(fs::exists(dir.path() / "global" / "HDD-1-4.rvc3"), !on);
    EXPECT_TRUE(fs::exists(dir.path() / "global" / "keep.txt"));
    ASSERT_TRUE(manager->SetAutoCleanMaxDirSize(4));
  }
}

TEST_F(CRVC3ManagerTest, MissingSettingsAreWrittenWithTheirDefaults) {
  // Settings are read when a manager is made, so the old one goes first and a new one is built
  // after the values are deleted.
  manager.reset();
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, CRVC3Manager::kKey, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  RegDeleteValue(key, "Enabled");
  RegDeleteValue(key, "AutoCleanMaxDirSize");
  RegCloseKey(key);
  manager = std::make_unique<CRVC3Manager>();
  EXPECT_TRUE(manager->IsEnabled());
  EXPECT_EQ(StoredNumber("Enabled"), 1u);
  EXPECT_EQ(StoredNumber("AutoCleanMaxDirSize"), 2u);
  int x = 0, y = 0;
  manager->GetThumbnailSize(x, y);
  EXPECT_EQ(x, 150);
  EXPECT_EQ(manager->GetThumbnailQuality(), 75);
}

// The first start finds no settings and writes all eleven defaults: in one
// replacement of the settings file, not one (with its flush to the disk)
// a value.
TEST_F(CRVC3ManagerTest, AFirstStartWritesItsDefaultsInOneGo) {
  manager.reset();
  const fs::path settings = fs::path(std::getenv("XDG_CONFIG_HOME")) / "lumira" / "registry" / "current_user.ini";
  // Removed before the watcher starts, so that only what the new manager does is counted.
  fs::remove(settings);
  lumira::test::FileReplacements replacements(settings);
  // A watcher that failed to start would count nothing, and the number below would say nothing
  // about the manager.
  ASSERT_TRUE(replacements.Watching());
  manager = std::make_unique<CRVC3Manager>();
  EXPECT_EQ(replacements.Count(), 1);
  EXPECT_TRUE(manager->IsEnabled());
  // SetUp had stored local-first mode, so true here shows a fresh default and not a value
  // remembered from before the file was removed.
  EXPECT_TRUE(manager->IsGlobalMode());
  for (const char* name : {"Enabled", "GlobalCacheMode", "AutoCleanEnabled"}) EXPECT_EQ(StoredNumber(name), 1u) << name;
  EXPECT_EQ(StoredNumber("AutoCleanMaxDirSize"), 2u);
}

// A user who never chose keeps caches out of the photo folders: the mode
// defaults to the global folder and that default is stored.
TEST_F(CRVC3ManagerTest, ANewUserGetsTheGlobalCacheAndNoFileInThePhotoFolder) {
  manager.reset();
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, CRVC3Manager::kKey, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  // SetUp has just stored a mode. Deleting that value alone turns the user into one who never
  // chose, while the other settings stay.
  RegDeleteValue(key, "GlobalCacheMode");
  RegCloseKey(key);
  manager = std::make_unique<CRVC3Manager>();
  ASSERT_TRUE(manager->SetGlobalCacheDir(Drive(dir.path() / "global")));
  EXPECT_TRUE(manager->IsGlobalMode());
  EXPECT_EQ(StoredNumber("GlobalCacheMode"), 1u);

  const RvPath photo = Media("photos", "A.JPG");
  CRVC3Files* files = manager->GetFiles(photo, 3, 7);
  ASSERT_NE(files, nullptr);
  EXPECT_EQ(files->WriteObject(photo, "thumb", 1, 5, 0, nullptr, 0), CRVC3File::kOk);
  files->Release();
  manager->ReleaseUnusedFiles();
  // Both halves matter: the photo folder stays clear and the data still landed somewhere, so the
  // missing file is not just a failed write.
  EXPECT_FALSE(fs::exists(dir.path() / "photos" / "Cache.rvc3"));
  EXPECT_FALSE(fs::is_empty(dir.path() / "global"));
}

}  // namespace
