// The explorer's view of the thumbnail caches over a real RVC3 pair: once
// a folder is served, the cached pictures of files it no longer holds go
// and those of the others stay.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "browser/explorer/IExplorerFolderCache.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"
#include "thumbs/rvc3/CRVC3Files.h"
#include "thumbs/rvc3/CRVC3Manager.h"
#include "thumbs/thumbnail/CExplorerFolderCache.h"
#include "thumbs/thumbnail/CThumbnailServices.h"

namespace {

namespace fs = std::filesystem;
using RvOSAL::RvPath;

// Two five-byte objects are written to one folder's cache, one of the two pictures is deleted from
// disk, and the registered explorer cache is asked to drop entries without a file. ReadThumb then
// looks both objects up again through the manager, so the outcome is judged by what the cache
// itself returns. References from GetFiles are given back before each ReleaseUnusedFiles.
constexpr UINT kFixedDrive = 3;
constexpr DWORD kSerial = 0x42;

RvPath Drive(const fs::path& linux) { return RvPath(platform::ToDrivePath(linux.string()).c_str()); }

// Returns the stored bytes, or one of two different markers, so a failed check tells a cache that
// could not be had from an entry that is not there. The length is fixed, so test payloads must be
// exactly five bytes long.
std::string ReadThumb(CRVC3Manager& manager, const RvPath& media) {
  CRVC3Files* files = manager.GetFiles(media, kFixedDrive, kSerial);
  if (!files) return "<no files>";
  char buffer[8] = {};
  uint64_t length = 5;
  const bool read = files->ReadObject(media, buffer, 1, length, 0) == CRVC3File::kOk;
  files->Release();
  return read ? std::string(buffer, 5) : "<none>";
}

TEST(CExplorerFolderCache, EntriesOfFilesTheFolderNoLongerHoldsGo) {
  lumira::test::TempDir dir;
  CRVC3Manager& manager = *CRVC3Manager::GetInstance();
  ASSERT_TRUE(manager.SetEnabled(true));
  ASSERT_TRUE(manager.SetGlobalMode(false));
  const RvPath kept = Drive(dir.path() / "A.JPG"), gone = Drive(dir.path() / "B.JPG");
  for (const char* name : {"A.JPG", "B.JPG"}) std::ofstream(dir.path() / name) << "picture";
  CRVC3Files* files = manager.GetFiles(kept, kFixedDrive, kSerial);
  ASSERT_NE(files, nullptr);
  ASSERT_EQ(files->WriteObject(kept, "thumb", 1, 5, 0, nullptr, 0), CRVC3File::kOk);
  ASSERT_EQ(files->WriteObject(gone, "other", 1, 5, 0, nullptr, 0), CRVC3File::kOk);
  files->Release();
  manager.ReleaseUnusedFiles();
  // The file goes only after its entry was written, while A.JPG stays on disk: the two entries
  // differ in nothing but whether their picture still exists.
  fs::remove(dir.path() / "B.JPG");

  // Registered at start as the explorer's folder cache.
  RegisterThumbnailServices();
  IExplorerFolderCache* cache = GetExplorerFolderCache();
  ASSERT_NE(dynamic_cast<CExplorerFolderCache*>(cache), nullptr);
  cache->RemoveMissingEntries(Drive(dir.path()).GetFullPathString() + "\\", kFixedDrive, kSerial);
  manager.ReleaseUnusedFiles();
  EXPECT_EQ(ReadThumb(manager, kept), "thumb");
  EXPECT_EQ(ReadThumb(manager, gone), "<none>");
  manager.ReleaseUnusedFiles();
}

}  // namespace
