// What the database side gets from the thumbnails once they are
// registered: category symbols from picture files and the scan's
// thumbnails, both from real JPEGs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/threads/CAsyncWorking.h"
#include "foundation/threads/CAsyncWorkingPool.h"
#include "gfx/dib/CRV_AlphaDIB.h"
#include "imaging/bitmap/CThumbnailImaging.h"
#include "mediadb/categories/CCategoryStore.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/registry/Registry.h"
#include "tests/support/TempDir.h"
#include "thumbs/rvc3/CRVC3Manager.h"
#include "thumbs/thumbnail/CThumbnail.h"
#include "thumbs/thumbnail/CThumbnailServices.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::TempDir;

// Left half red, right half blue.
bool WriteJpeg(const fs::path& path, int width, int height) {
  const int stride = (width * 3 + 3) & ~3;
  std::vector<uint8_t> bits(static_cast<size_t>(stride) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &bits[y * stride + x * 3];
      const bool left = x < width / 2;
      p[0] = left ? 0 : 255;  // blue
      p[1] = 0;
      p[2] = left ? 255 : 0;  // red
    }
  return lumira::imaging::EncodeJpegFile(path.string().c_str(), bits.data(), width, height, true, 90);
}

class ThumbnailServicesTest : public testing::Test {
 protected:
  void SetUp() override {
    if (CRVC3Manager::HasInstance()) CRVC3Manager::GetInstance()->OnApplicationClosing();
    fs::create_directories(dir.path() / "global");
    fs::create_directories(dir.path() / "photos");
    CRVC3Manager* manager = CRVC3Manager::GetInstance();
    ASSERT_TRUE(manager->SetEnabled(true));
    ASSERT_TRUE(manager->SetGlobalMode(false));
    ASSERT_TRUE(
        manager->SetGlobalCacheDir(RvOSAL::RvPath(platform::ToDrivePath((dir.path() / "global").string()).c_str())));
    RegisterThumbnailImagingService();
    RegisterThumbnailServices();
  }
  void TearDown() override {
    CRVC3Manager::GetInstance()->ReleaseUnusedFiles();
    SetCategorySymbolMaker(nullptr);
    SetScanPictureHandler(nullptr);
  }
  std::string Photo(const std::string& name) const {
    return platform::ToDrivePath((dir.path() / "photos" / name).string());
  }

  // The record the scan reads for a photo on disk.
  CFileInfo Record(const std::string& name) const {
    CFileInfo record;
    record.SetPath(Photo(name).c_str());
    record.SetType(GetFileTypeOfExtension(Photo(name).c_str()));
    WIN32_FILE_ATTRIBUTE_DATA data{};
    EXPECT_TRUE(GetFileAttributesEx(Photo(name).c_str(), GetFileExInfoStandard, &data)) << name;
    record.SetLastWriteTime(data.ftLastWriteTime);
    record.SetFileSize(data.nFileSizeLow);
    return record;
  }

  TempDir dir;
};

// True when the caches hold a current thumbnail of the record.
bool Cached(CFileInfo& record) {
  auto* thumbnail = new CThumbnail;
  thumbnail->AddRef();
  const SIZE size{100, 100};
  const BOOL found = thumbnail->Create(&record, &size, TRUE, CThumbnail::kCacheOnly, nullptr, nullptr);
  thumbnail->Release();
  return found != FALSE;
}

// Blue, green, red of a pixel counted from the top.
COLORREF Pixel(const CRV_AlphaDIB& dib, int x, int y) {
  const BYTE* p = dib.GetRow(y) + x * 3;
  return RGB(p[2], p[1], p[0]);
}

TEST_F(ThumbnailServicesTest, CategorySymbolIsThePictureOnTheMaskColour) {
  ASSERT_TRUE(WriteJpeg(dir.path() / "photos" / "wide.jpg", 400, 300));
  CCategoryStore store;
  CRV_AlphaDIB symbol;
  ASSERT_TRUE(store.MakeSymbol(Photo("wide.jpg").c_str(), symbol));
  ASSERT_EQ(symbol.GetWidth(), 32);
  ASSERT_EQ(symbol.GetHeight(), 32);
  ASSERT_EQ(symbol.GetBitCount(), 24);
  // 400 x 300 fitted gives 32 x 24: four rows of mask above and below.
  EXPECT_EQ(Pixel(symbol, 16, 1), RGB(255, 0, 255));
  EXPECT_EQ(Pixel(symbol, 16, 30), RGB(255, 0, 255));
  const COLORREF left = Pixel(symbol, 4, 16), right = Pixel(symbol, 27, 16);
  EXPECT_GT(GetRValue(left), 200);
  EXPECT_LT(GetBValue(left), 60);
  EXPECT_GT(GetBValue(right), 200);
  EXPECT_LT(GetRValue(right), 60);
}

TEST_F(ThumbnailServicesTest, FilesWithoutAPictureGiveNoSymbol) {
  std::ofstream(dir.path() / "photos" / "notes.txt") << "text";
  std::ofstream(dir.path() / "photos" / "broken.jpg") << "not a jpeg";
  CCategoryStore store;
  for (const char* name : {"missing.jpg", "notes.txt", "broken.jpg"}) {
    CRV_AlphaDIB symbol;
    EXPECT_FALSE(store.MakeSymbol(Photo(name).c_str(), symbol)) << name;
    EXPECT_TRUE(symbol.IsEmpty()) << name;
  }
  SetCategorySymbolMaker(nullptr);
  ASSERT_TRUE(WriteJpeg(dir.path() / "photos" / "wide.jpg", 400, 300));
  CRV_AlphaDIB symbol;
  EXPECT_FALSE(store.MakeSymbol(Photo("wide.jpg").c_str(), symbol)) << "no maker registered";
}

TEST_F(ThumbnailServicesTest, ScanThumbnailsGoToTheCacheTheListsRead) {
  ASSERT_TRUE(WriteJpeg(dir.path() / "photos" / "scan.jpg", 800, 600));
  IScanPictureHandler* handler = GetScanPictureHandler();
  ASSERT_NE(handler, nullptr);
  CFileInfo record;
  record.SetPath(Photo("scan.jpg").c_str());
  record.SetType(GetFileTypeOfExtension(Photo("scan.jpg").c_str()));
  WIN32_FILE_ATTRIBUTE_DATA data{};
  ASSERT_TRUE(GetFileAttributesEx(Photo("scan.jpg").c_str(), GetFileExInfoStandard, &data));
  record.SetLastWriteTime(data.ftLastWriteTime);
  record.SetFileSize(data.nFileSizeLow);

  IScanThumbnail* first = handler->CreateThumbnail(&record, 100);
  ASSERT_NE(first, nullptr);
  first->Release();  // the caller's reference ends it
  // The file is gone, but its thumbnail was written back and is current.
  ASSERT_TRUE(fs::remove(dir.path() / "photos" / "scan.jpg"));
  IScanThumbnail* again = handler->CreateThumbnail(&record, 100);
  ASSERT_NE(again, nullptr);
  again->Release();
  // A walk the user asked for checks the folder's cache first: the gone
  // file's entry goes with it.
  std::string folder = Photo("");
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  handler->CheckFolderCache(folder.c_str());
  EXPECT_EQ(handler->CreateThumbnail(&record, 100), nullptr);
  handler->CheckFolderCache(nullptr);

  std::ofstream(dir.path() / "photos" / "notes.txt") << "text";
  CFileInfo text;
  text.SetPath(Photo("notes.txt").c_str());
  text.SetType(GetFileTypeOfExtension(Photo("notes.txt").c_str()));
  EXPECT_EQ(handler->CreateThumbnail(&text, 100), nullptr);
  EXPECT_EQ(handler->CreateThumbnail(&record, 0), nullptr);
}

// With the program's thumbnail pool running, the scan's thread only posts
// the picture and goes on; at most one picture per pool thread is out at
// once, and the scan makes the next one itself, even while the pool is held.
TEST_F(ThumbnailServicesTest, ScanThumbnailsAreMadeOnThePoolAtMostOnePerThread) {
  CreateAsyncEnvironment();
  const int workers = GetAsyncPoolThreadCount();
  std::vector<CFileInfo> records;
  for (int i = 0; i <= workers; ++i) {
    const std::string name = "pool" + std::to_string(i) + ".jpg";
    ASSERT_TRUE(WriteJpeg(dir.path() / "photos" / name, 320, 240));
    records.push_back(Record(name));
  }
  IScanPictureHandler* handler = GetScanPictureHandler();
  ASSERT_TRUE(GetAsyncEnvironment()->Suspend(INFINITE));
  std::vector<IScanThumbnail*> made;
  for (CFileInfo& record : records) {
    IScanThumbnail* thumbnail = handler->CreateThumbnail(&record, 100);
    ASSERT_NE(thumbnail, nullptr);
    made.push_back(thumbnail);
  }
  for (int i = 0; i < workers; ++i) EXPECT_FALSE(Cached(records[i])) << "posted, not yet made: " << i;
  EXPECT_TRUE(Cached(records[workers])) << "the one beyond the pool is made at once";
  WaitForAsyncJobs(20000);
  for (int i = 0; i < workers; ++i) EXPECT_TRUE(Cached(records[i])) << "made by the pool: " << i;
  for (IScanThumbnail* thumbnail : made) thumbnail->Release();

  // Once the pool has them all back, pictures are posted again; one that
  // cannot be decoded ends without harm.
  std::ofstream(dir.path() / "photos" / "broken.jpg") << "not a jpeg";
  CFileInfo broken = Record("broken.jpg");
  ASSERT_TRUE(WriteJpeg(dir.path() / "photos" / "later.jpg", 320, 240));
  CFileInfo later = Record("later.jpg");
  ASSERT_TRUE(GetAsyncEnvironment()->Suspend(INFINITE));
  IScanThumbnail* failing = handler->CreateThumbnail(&broken, 100);
  IScanThumbnail* posted = handler->CreateThumbnail(&later, 100);
  ASSERT_NE(posted, nullptr);
  EXPECT_FALSE(Cached(later));
  WaitForAsyncJobs(20000);
  EXPECT_TRUE(Cached(later));
  EXPECT_FALSE(Cached(broken));
  if (failing) failing->Release();
  posted->Release();
  DestroyAsyncEnvironment();
}

}  // namespace
