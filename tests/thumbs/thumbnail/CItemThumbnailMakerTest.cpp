// The thumbnails the browser rows get from this layer: made from real
// JPEGs through the registered maker, drawn, copied small, and a headless
// list of photos that ends with full thumbnails written to the RVC3 cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/sync/CSynchronizerRegistry.h"
#include "browser/items/IBrowserMainWindow.h"
#include "browser/work/CYVListboxAsyncWork.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/paths/RvPath.h"
#include "foundation/threads/CAsyncWorking.h"
#include "imaging/bitmap/CThumbnailImaging.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/mfc/CWinApp.h"
#include "platform/registry/Registry.h"
#include "tests/browser/lists/BaseListboxFixture.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/thumbs/thumbnail/ThumbnailCacheTestSupport.h"
#include "thumbs/rvc3/CRVC3File.h"
#include "thumbs/rvc3/CRVC3Manager.h"
#include "thumbs/thumbnail/CItemThumbnailMaker.h"
#include "thumbs/thumbnail/CThumbnail.h"
#include "thumbs/thumbnail/ThumbnailMemory.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::TempDir;
using thumbs_test::Describe;
using thumbs_test::PrepareCache;

bool WriteJpeg(const fs::path& path, int width, int height) {
  const int stride = (width * 3 + 3) & ~3;
  std::vector<uint8_t> bits(static_cast<size_t>(stride) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width * 3; ++x) bits[y * stride + x] = static_cast<uint8_t>((x / 3 + 2 * y) & 0xFF);
  return lumira::imaging::EncodeJpegFile(path.string().c_str(), bits.data(), width, height, true, 85);
}

class ItemThumbnailMakerTest : public testing::Test {
 protected:
  void SetUp() override {
    PrepareCache(dir.path());
    fs::create_directories(dir.path() / "photos");
    RegisterItemThumbnailMaker();
    maker = GetItemThumbnailFactory();
    ASSERT_NE(maker, nullptr);
  }
  void TearDown() override {
    CRVC3Manager::GetInstance()->ReleaseUnusedFiles();
    SetItemThumbnailFactory(nullptr);
  }
  std::string Photo(const std::string& name) const {
    return platform::ToDrivePath((dir.path() / "photos" / name).string());
  }

  TempDir dir;
  IItemThumbnailFactory* maker = nullptr;
};

TEST_F(ItemThumbnailMakerTest, MakesThumbnailsOfRealFilesOnly) {
  ASSERT_TRUE(WriteJpeg(dir.path() / "photos" / "wide.jpg", 400, 300));
  ASSERT_TRUE(WriteJpeg(dir.path() / "photos" / "tall.jpeg", 300, 600));
  std::ofstream(dir.path() / "photos" / "notes.txt") << "no picture";
  struct Case {
    const char* name;
    int mode, size, width;  // width 0: no thumbnail
  } cases[] = {
      // The tall photo is decoded into twice the cache's 100 × 100: its
      // 100 × 200 covers the row's box and is kept as it is.
      {"wide.jpg", 1, 100, 100},  {"tall.jpeg", 1, 100, 100}, {"wide.jpg", 0, 160, 160},
      {"missing.jpg", 1, 100, 0}, {"notes.txt", 1, 100, 0},
  };
  for (const Case& c : cases) {
    CFileInfo record;
    Describe(record, Photo(c.name));
    IItemThumbnail* made = maker->CreateThumbnailForFile(&record, c.mode, c.size);
    if (c.width == 0) {
      EXPECT_EQ(made, nullptr) << c.name;
      continue;
    }
    ASSERT_NE(made, nullptr) << c.name;
    made->AddRef();
    EXPECT_EQ(made->GetWidth(), c.width) << c.name << " mode " << c.mode;
    EXPECT_FALSE(made->IsOutdated()) << c.name;
    EXPECT_EQ(made->Release(), 0);
  }
}

// Work ahead is worth doing only where the cache keeps the final
// thumbnail and gives it back to a row of the same edge (the cache here
// keeps 100 x 100).
TEST_F(ItemThumbnailMakerTest, TheCacheKeepsFinalThumbnailsOfPhotosUpToItsOwnSize) {
  ASSERT_TRUE(WriteJpeg(dir.path() / "photos" / "photo.jpg", 400, 300));
  std::ofstream(dir.path() / "photos" / "song.mp3") << "no picture";
  fs::create_directories(dir.path() / "photos" / "sub");
  struct Case {
    const char* name;
    int edge;
    bool enabled;
    BOOL cached;
  } cases[] = {
      {"photo.jpg", 100, true, TRUE},  {"photo.jpg", 80, true, TRUE}, {"photo.jpg", 101, true, FALSE},
      {"photo.jpg", 100, false, FALSE}, {"song.mp3", 100, true, FALSE}, {"sub\\", 100, true, FALSE},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(CRVC3Manager::GetInstance()->SetEnabled(c.enabled));
    CFileInfo record;
    Describe(record, Photo(c.name));
    if (std::string(c.name).back() == '\\') record.SetType(FileTypeFolder);
    EXPECT_EQ(maker->CachesThumbnail(&record, c.edge), c.cached) << c.name << " at " << c.edge;
  }
  ASSERT_TRUE(CRVC3Manager::GetInstance()->SetEnabled(true));
}

TEST_F(ItemThumbnailMakerTest, DrawsFittedAndCopiesSmallWhileMemoryIsCounted) {
  ASSERT_TRUE(WriteJpeg(dir.path() / "photos" / "photo.jpg", 400, 300));
  CFileInfo record;
  Describe(record, Photo("photo.jpg"));
  const LONG before = maker->GetThumbnailMemoryUsed();
  IItemThumbnail* made = maker->CreateThumbnailForFile(&record, 0, 400);
  ASSERT_NE(made, nullptr);
  made->AddRef();
  EXPECT_GE(maker->GetThumbnailMemoryUsed() - before, 400 * 300 * 3);

  HDC dc = ::CreateCompatibleDC(nullptr);
  HBITMAP bitmap = ::CreateCompatibleBitmap(dc, 100, 100);
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  RECT all{0, 0, 100, 100};
  ::FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  RECT covered{};
  ASSERT_TRUE(made->DrawStretched(dc, RECT{0, 0, 100, 100}, 255, FALSE, FALSE, &covered));
  EXPECT_EQ(covered.left, 0);
  EXPECT_EQ(covered.top, 12);
  EXPECT_EQ(covered.right, 100);
  EXPECT_EQ(covered.bottom, 87);
  EXPECT_EQ(::GetPixel(dc, 50, 5), RGB(255, 255, 255)) << "the margin stays";
  EXPECT_NE(::GetPixel(dc, 50, 50), RGB(255, 255, 255)) << "the picture is drawn";
  ::SelectObject(dc, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);

  made->SetPreliminary(TRUE);
  IItemThumbnail* small = made->CopySmall(16);
  ASSERT_NE(small, nullptr);
  small->AddRef();
  EXPECT_EQ(small->GetWidth(), 16);
  EXPECT_FALSE(small->IsPreliminary());
  EXPECT_EQ(made->GetWidth(), 400) << "the original is unchanged";
  EXPECT_TRUE(made->IsPreliminary());
  EXPECT_EQ(made->CopySmall(0), nullptr);
  small->Release();
  made->Release();
  EXPECT_EQ(maker->GetThumbnailMemoryUsed(), before) << "every block went back";
}

TEST_F(ItemThumbnailMakerTest, DeviceBitmapsAreCheckedAgainstTheirBuffer) {
  auto packed = [](int width, int height, int bits, size_t cut) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bits);
    const size_t stride = (static_cast<size_t>(std::abs(width)) * 3 + 3) & ~size_t{3};
    std::vector<BYTE> data(sizeof header + stride * static_cast<size_t>(std::abs(height)), 0x40);
    std::memcpy(data.data(), &header, sizeof header);
    data.resize(data.size() - cut);
    return data;
  };
  struct Case {
    const char* what;
    std::vector<BYTE> data;
    int width;  // 0: refused
  } cases[] = {
      {"a whole 5 x 3 bitmap", packed(5, 3, 24, 0), 5},
      {"one byte short", packed(5, 3, 24, 1), 0},
      {"32 bits a pixel", packed(5, 3, 32, 0), 0},
      {"top-down rows", packed(5, -3, 24, 0), 0},
      {"a header alone", packed(5, 3, 24, 5 * 3 + 1 + 2 * 16), 0},
  };
  for (const Case& c : cases) {
    IItemThumbnail* made = maker->CreateThumbnailFromBitmap(c.data.data(), c.data.size());
    if (c.width == 0) {
      EXPECT_EQ(made, nullptr) << c.what;
      continue;
    }
    ASSERT_NE(made, nullptr) << c.what;
    made->AddRef();
    EXPECT_EQ(made->GetWidth(), c.width) << c.what;
    made->Release();
  }
  EXPECT_EQ(maker->CreateThumbnailFromBitmap(nullptr, 100), nullptr);
}

// ---- a list of photos with the real maker -------------------------------------------------------

class MainWindowSizes : public IBrowserMainWindow {
 public:
  SIZE GetThumbnailSize() override { return SIZE{100, 100}; }
  SIZE GetSmallIconSize() override { return SIZE{16, 16}; }
  int GetPictureDisplaySeconds() override { return 5; }
};

class PhotoListTest : public browser_lists_test::BaseListboxTest {
 protected:
  void SetUp() override {
    PrepareCache(dir_.path());
    fs::create_directories(dir_.path() / "photos");
    BaseListboxTest::SetUp();
    RegisterItemThumbnailMaker();
    SetBrowserMainWindow(&window_);
    CreateAsyncEnvironment();
  }
  void TearDown() override {
    WaitForAsyncJobs(5000);
    DrainSynchronizers(0, 0, false);
    BaseListboxTest::TearDown();
    DrainSynchronizers(0, 0, false);
    DestroyAsyncEnvironment();
    SetItemThumbnailFactory(nullptr);
    SetBrowserMainWindow(nullptr);
    CRVC3Manager::GetInstance()->ReleaseUnusedFiles();
  }
  int Complete() {
    int n = 0;
    for (CYVFileItem* row : rows_) n += row->GetThumbnailStateValue() == CYVFileItem::kComplete;
    return n;
  }
  // A list's background work whose rows keep what work ahead makes over
  // `area` square pixels past the next views (the program's band is sized
  // for a screen, and would hold every row of this small list).
  class BandedWork : public CYVListboxAsyncWork {
   public:
    BandedWork(CTessoBaseListbox* list, long area) : CYVListboxAsyncWork(list), area_(area) {}

   protected:
    long GetKeepAheadArea() const override { return area_; }

   private:
    long area_;
  };
  // `count` photos of `width` by `height` as rows of a list with its
  // background work.
  CYVListboxAsyncWork* AddPhotos(int count, int width, int height, long keepArea = CYVListboxAsyncWork::kKeepAheadArea) {
    for (int i = 0; i < count; ++i) {
      const fs::path path = dir_.path() / "photos" / ("p" + std::to_string(i) + ".jpg");
      EXPECT_TRUE(WriteJpeg(path, width, height));
      rows_.push_back(AddRow(path.string(), browser_lists_test::kPictureType));
    }
    auto* work = new BandedWork(box_, keepArea);
    EXPECT_TRUE(InstallItemAsyncWork(box_, work, [] { return new CYVFileItem(static_cast<CFileInfo*>(nullptr)); }));
    return work;
  }
  // `count` photos of 1600 by 1200 as rows that paint until every one
  // holds its final thumbnail; the cache is written out afterwards.
  void MakeThumbnailsOf(int count) {
    PaintUntilComplete(AddPhotos(count, 1600, 1200));
  }
  void PaintUntilComplete(CYVListboxAsyncWork* work) {
    const int count = static_cast<int>(rows_.size());
    // Every row is painted until it holds its final thumbnail: a painted row
    // asks for its work.
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(dc, 120, 120);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (Complete() < count && std::chrono::steady_clock::now() < end) {
      work->KickWork(TRUE, TRUE);
      for (CYVFileItem* row : rows_) box_->PaintElement(CDC::FromHandle(dc), RECT{0, 0, 100, 100}, 0, row);
      DrainSynchronizers(0, 0, false);
      Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ASSERT_EQ(Complete(), count);
    for (CYVFileItem* row : rows_) {
      IItemThumbnail* thumbnail = row->GetThumbnail();
      ASSERT_NE(thumbnail, nullptr) << row->GetText();
      EXPECT_FALSE(thumbnail->IsPreliminary()) << row->GetText();
      EXPECT_FALSE(thumbnail->IsOutdated()) << row->GetText();
      EXPECT_GT(thumbnail->GetWidth(), 16) << row->GetText();
    }
    WaitForAsyncJobs(5000);
    DrainSynchronizers(0, 0, false);
    CRVC3Manager::GetInstance()->ReleaseUnusedFiles();
  }
  // Thumbnails and photo previews the independent reader finds.
  std::pair<int, int> CachedCounts() const {
    int thumbs = 0, previews = 0;
    for (int kind : ReaderKinds()) {
      thumbs += kind == CRVC3File::kThumbnail;
      previews += kind == CRVC3File::kPhotoPreview;
    }
    return {thumbs, previews};
  }
  // Kinds of the objects the independent reader finds in the folder's cache.
  std::vector<int> ReaderKinds() const {
    const std::string script = std::string(TESTS_THUMBS_DIR) + "/rvc3/rvc3_reader.py";
    int code = -1;
    const std::string out =
        lumira::test::RunProgram({"python3", script, (dir_.path() / "photos" / "Cache.rvc3").string()}, &code);
    std::vector<int> kinds;
    EXPECT_EQ(code, 0) << out;
    std::istringstream lines(out);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
      std::vector<std::string> fields;
      std::istringstream parts(line);
      std::string field;
      while (std::getline(parts, field, '\t')) fields.push_back(field);
      if (fields.size() == 6) kinds.push_back(std::stoi(fields[1]));
    }
    return kinds;
  }

  TempDir dir_;
  CWinApp app_{"PhotoListTest"};
  MainWindowSizes window_;
  std::vector<CYVFileItem*> rows_;
};

TEST_F(PhotoListTest, TwelvePhotosEndWithFullThumbnailsInTheCache) {
  MakeThumbnailsOf(12);
  const auto [thumbs, previews] = CachedCounts();
  EXPECT_EQ(thumbs, 12);
  EXPECT_EQ(previews, 0) << "a list makes no previews; viewers do";
}

// Rows past the views ahead are never painted here: their thumbnails go
// into the cache all the same. Within the band kept past the next views
// the rows hold them, ready to draw; past it the rows keep placeholders,
// and once shown each takes its thumbnail from the cache.
TEST_F(PhotoListTest, PhotosPastTheNextViewsGoIntoTheCacheUnpainted) {
  constexpr int kPhotos = 60;
  RECT window{};
  box_->GetControlWindow()->GetWindowRect(&window);
  const long extent = std::max(window.right - window.left, window.bottom - window.top);
  CYVListboxAsyncWork* work = AddPhotos(kPhotos, 640, 480, extent * extent);
  const auto settled = [&] {
    return std::none_of(rows_.begin(), rows_.end(), [](CYVFileItem* row) {
      const int state = row->GetThumbnailStateValue();
      return state != CYVFileItem::kComplete && state != CYVFileItem::kMadeAhead;
    });
  };
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!settled() && std::chrono::steady_clock::now() < end) {
    work->KickWork(TRUE, TRUE);
    DrainSynchronizers(0, 0, false);
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(settled()) << "every row served or made ahead without a paint";
  int ahead = 0;
  for (CYVFileItem* row : rows_) {
    ASSERT_NE(row->GetThumbnail(), nullptr) << row->GetText();
    if (row->GetThumbnailStateValue() != CYVFileItem::kMadeAhead) {
      EXPECT_GT(row->GetThumbnail()->GetWidth(), 16) << row->GetText() << ": near the view or in the band";
      continue;
    }
    ++ahead;
    EXPECT_LE(row->GetThumbnail()->GetWidth(), 16) << row->GetText();
  }
  EXPECT_GT(ahead, kPhotos / 2) << "most of the folder lies past the band";
  WaitForAsyncJobs(5000);
  DrainSynchronizers(0, 0, false);
  CRVC3Manager::GetInstance()->ReleaseUnusedFiles();
  EXPECT_EQ(CachedCounts().first, kPhotos);

  // Shown, each gets its thumbnail back from the cache.
  PaintUntilComplete(work);
  EXPECT_EQ(CachedCounts().first, kPhotos);
}

// A photo renamed or deleted elsewhere: its thumbnail and preview leave
// the folder's cache file, the other photo's stay.
TEST_F(PhotoListTest, ARemovedPathLeavesTheFoldersCache) {
  MakeThumbnailsOf(2);
  for (const char* name : {"p0.jpg", "p1.jpg"})  // as a viewer opening each would
    ASSERT_TRUE(CThumbnail::MakePhotoPreview(platform::ToDrivePath((dir_.path() / "photos" / name).string()).c_str()));
  const RvOSAL::RvPath gone(platform::ToDrivePath((dir_.path() / "photos" / "p0.jpg").string()).c_str());
  RemovePathFromThumbnailCaches(&gone);
  CRVC3Manager::GetInstance()->ReleaseUnusedFiles();
  const auto [thumbs, previews] = CachedCounts();
  EXPECT_EQ(thumbs, 1);
  EXPECT_EQ(previews, 1);
}

}  // namespace
