// What a cache file holds stays readable: after a compaction by the same
// object, in a file cut short by an interrupted copy, while eight threads
// open one folder's files at once, and while the auto clean runs beside a
// folder whose files are in use.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"
#include "thumbs/rvc3/CRVC3File.h"
#include "thumbs/rvc3/CRVC3Files.h"
#include "thumbs/rvc3/CRVC3Manager.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::TempDir;
using RvOSAL::RvPath;

RvPath StoredDrive(const fs::path& path) { return RvPath(platform::ToDrivePath(path.string()).c_str()); }

// Bytes that tell objects apart and show where one was overwritten.
std::string Content(int i, size_t length) {
  std::string bytes(length, '\0');
  for (size_t k = 0; k < length; ++k) bytes[k] = static_cast<char>((i * 131 + k * 7) % 251);
  return bytes;
}

std::string Name(int i) { return "IMG_" + std::to_string(1000 + i) + ".JPG"; }

class CRVC3StoredDataTest : public testing::Test {
 protected:
  void SetUp() override { cachePath = dir.file("Cache.rvc3"); }
  std::unique_ptr<CRVC3File> Make() {
    auto file = std::make_unique<CRVC3File>();
    file->SetUp(RvPath(cachePath.c_str()), 3, 0x1234ABCD, false, 5, 0);
    return file;
  }
  RvPath Media(int i) const { return RvPath((dir.path().string() + "/" + Name(i)).c_str()); }
  int Write(CRVC3File& file, int i, int kind, const std::string& bytes) {
    const FILETIME time{static_cast<DWORD>(i), 0x01D00000};
    return file.WriteObject(Media(i), bytes.data(), kind, bytes.size(), bytes.size(), &time, 0);
  }
  std::string Read(CRVC3File& file, int i, int kind) {
    uint64_t length = 0;
    if (file.GetObjectLength(Media(i), kind, length) != CRVC3File::kOk) return "<none>";
    std::string out(length, '?');
    if (file.ReadObject(Media(i), out.data(), kind, length, 0) != CRVC3File::kOk) return "<unread>";
    return out.substr(0, length);
  }

  TempDir dir;
  std::string cachePath;
};

TEST_F(CRVC3StoredDataTest, TheObjectThatCompactedItsFileKeepsItsObjectsWhenOpenedAgain) {
  auto file = Make();
  ASSERT_TRUE(file->Open(true));  // a new, empty file
  for (int i = 0; i < 20; ++i)
    ASSERT_EQ(Write(*file, i, i % 2 ? CRVC3File::kPhotoPreview : CRVC3File::kThumbnail, Content(i, 700)),
              CRVC3File::kOk);
  file->SaveIndex();
  for (int i = 0; i < 20; i += 2) ASSERT_EQ(file->RemoveEntry(Media(i)), CRVC3File::kOk);
  file->SaveIndex();  // half of the data unused: compacted, and the file closed
  ASSERT_FALSE(file->IsOpenedOnce());

  ASSERT_TRUE(file->Open(true));
  for (int i = 20; i < 26; ++i)
    ASSERT_EQ(Write(*file, i, CRVC3File::kThumbnail, Content(i, 900)), CRVC3File::kOk);
  for (int i = 1; i < 20; i += 2) EXPECT_TRUE(Read(*file, i, CRVC3File::kPhotoPreview) == Content(i, 700)) << i;
  file->SaveIndex();
  file.reset();

  auto again = Make();
  ASSERT_TRUE(again->Open(false));
  for (int i = 0; i < 20; ++i)
    EXPECT_TRUE(Read(*again, i, CRVC3File::kPhotoPreview) == (i % 2 ? Content(i, 700) : "<none>")) << i;
  for (int i = 20; i < 26; ++i) EXPECT_TRUE(Read(*again, i, CRVC3File::kThumbnail) == Content(i, 900)) << i;
}

TEST_F(CRVC3StoredDataTest, AFileCutShortIsRebuiltAndWhatIsWrittenAfterwardsStays) {
  {
    auto file = Make();
    ASSERT_TRUE(file->Open(true));
    for (int i = 0; i < 40; ++i) ASSERT_EQ(Write(*file, i, CRVC3File::kThumbnail, Content(i, 1500)), CRVC3File::kOk);
    file->SaveIndex();
  }
  // The copy to a stick stopped inside the index area.
  fs::resize_file(cachePath, 30000);

  constexpr int kWrites = 450;
  {
    auto file = Make();
    // A rejected file is deleted at its load; the next opening makes it anew.
    if (!file->Open(true)) {
      ASSERT_TRUE(file->Open(true));
    }
    for (int i = 100; i < 100 + kWrites; ++i) {
      ASSERT_EQ(Write(*file, i, i % 3 ? CRVC3File::kThumbnail : CRVC3File::kPhotoPreview, Content(i, 200 + i % 97)),
                CRVC3File::kOk);
      if (i % 50 == 0) file->SaveIndex();
    }
    file->SaveIndex();
  }
  auto file = Make();
  ASSERT_TRUE(file->Open(false));
  for (int i = 100; i < 100 + kWrites; ++i)
    ASSERT_TRUE(Read(*file, i, i % 3 ? CRVC3File::kThumbnail : CRVC3File::kPhotoPreview) == Content(i, 200 + i % 97))
        << i;
  // The entries of the cut file are gone with it, none of them half read.
  for (int i = 0; i < 40; ++i) EXPECT_EQ(Read(*file, i, CRVC3File::kThumbnail), "<none>") << i;
}

class CRVC3ManagerStoredDataTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(dir.path() / "global");
    fs::create_directory(dir.path() / "photos");
    // The cache files reach the process's manager for the auto clean.
    manager = CRVC3Manager::GetInstance();
    ASSERT_TRUE(manager->SetEnabled(true));
    ASSERT_TRUE(manager->SetGlobalMode(false));
    ASSERT_TRUE(manager->SetAutoCleanEnabled(true));
    ASSERT_TRUE(manager->SetAutoCleanMaxDirSize(2));
    ASSERT_TRUE(manager->SetGlobalCacheDir(StoredDrive(dir.path() / "global")));
  }
  void TearDown() override {
    manager->ReleaseUnusedFiles();
    manager->SetGlobalMode(false);
    manager->SetAutoCleanMaxDirSize(2);
  }
  RvPath Media(int i) const { return StoredDrive(dir.path() / "photos" / Name(i)); }

  TempDir dir;
  CRVC3Manager* manager = nullptr;
};

// The folder's local file holds the thumbnails; with the global file first
// in the lookup order, every thread's first read misses there and opens the
// local file.
// Slow, about 25 s on two processors under the sanitizers: forty rounds of eight threads racing for
// one file; a lost write shows only in some rounds.
TEST_F(CRVC3ManagerStoredDataTest, EightThreadsOpeningOneFolderAtOnceLoseNothing) {
  constexpr int kThumbnails = 200;
  CRVC3Files* files = manager->GetFiles(Media(0), 3, 0x42);
  ASSERT_NE(files, nullptr);
  for (int i = 0; i < kThumbnails; ++i) {
    const std::string bytes = Content(i, 300);
    ASSERT_EQ(files->WriteObject(Media(i), bytes.data(), CRVC3File::kThumbnail, bytes.size(), 0, nullptr, 0),
              CRVC3File::kOk);
  }
  files->Release();
  ASSERT_EQ(manager->ReleaseUnusedFiles(), 1);
  const fs::path local = dir.path() / "photos" / "Cache.rvc3";
  ASSERT_TRUE(fs::exists(local));
  ASSERT_TRUE(manager->SetGlobalMode(true));

  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    std::atomic<int> missed{0};
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
      threads.emplace_back([&, t] {
        ready.fetch_add(1);
        while (ready.load() < 8) std::this_thread::yield();
        CRVC3Files* pair = manager->GetFiles(Media(t), 3, 0x42);
        if (!pair) {
          missed.fetch_add(kThumbnails);
          return;
        }
        for (int i = 0; i < kThumbnails; ++i) {
          const int which = (i + t * 25) % kThumbnails;
          std::string bytes(300, '?');
          uint64_t length = bytes.size();
          if (pair->ReadObject(Media(which), bytes.data(), CRVC3File::kThumbnail, length, 0) != CRVC3File::kOk ||
              length != 300 || bytes != Content(which, 300))
            missed.fetch_add(1);
        }
        pair->Release();
      });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(missed.load(), 0);
    ASSERT_EQ(manager->ReleaseUnusedFiles(), 1);
    ASSERT_TRUE(fs::exists(local));
  }
}

// Removing the entries of deleted photos compacts the folder's global file
// (closing it for a moment) and then runs the auto clean, here over a
// folder far above its limit.
TEST_F(CRVC3ManagerStoredDataTest, TheAutoCleanLeavesTheFilesOfFoldersInUse) {
  ASSERT_TRUE(manager->SetGlobalMode(true));
  for (int i = 0; i < 10; i += 2) dir.write("photos/" + Name(i), "photo");
  CRVC3Files* files = manager->GetFiles(Media(0), 3, 0x42);
  ASSERT_NE(files, nullptr);
  for (int i = 0; i < 10; ++i) {
    const std::string bytes = Content(i, 4000);
    ASSERT_EQ(files->WriteObject(Media(i), bytes.data(), CRVC3File::kPhotoPreview, bytes.size(), 0, nullptr, 0),
              CRVC3File::kOk);
  }
  const CString global = files->GetGlobalPath();
  ASSERT_TRUE(manager->SetAutoCleanMaxDirSize(0));  // every byte is too much
  // An idle cache file of another folder, which the clean may take.
  const fs::path idle = dir.write("global/HDD-00000042-00000000.rvc3", std::string(100, 'x'));

  EXPECT_EQ(files->RemoveMissingEntries(RvPath(StoredDrive(dir.path() / "photos").GetFullPathString() + "\\")),
            CRVC3File::kOk);
  EXPECT_FALSE(fs::exists(idle));
  EXPECT_NE(GetFileAttributes(global), INVALID_FILE_ATTRIBUTES);
  for (int i = 0; i < 10; ++i) {
    std::string bytes(4000, '?');
    uint64_t length = bytes.size();
    const int code = files->ReadObject(Media(i), bytes.data(), CRVC3File::kPhotoPreview, length, 0);
    if (i % 2 == 0) {
      EXPECT_EQ(code, CRVC3File::kOk) << i;
      EXPECT_TRUE(bytes == Content(i, 4000)) << i;
    } else {
      EXPECT_NE(code, CRVC3File::kOk) << i;
    }
  }
  files->Release();
  ASSERT_EQ(manager->ReleaseUnusedFiles(), 1);
  EXPECT_NE(GetFileAttributes(global), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
