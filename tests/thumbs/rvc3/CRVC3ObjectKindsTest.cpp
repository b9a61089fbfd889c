// The cache object kinds: bitmaps stored as JPEG behind a 4-byte header,
// folder sources with relative or absolute paths and the empty marker, and
// the directory that hands out a folder's entries in file order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/PathConversion.h"
#include "platform/gdi/GdiTypes.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "thumbs/rvc3/CRVC3Directory.h"
#include "thumbs/rvc3/CRVC3File.h"
#include "thumbs/rvc3/CRVC3Manager.h"
#include "thumbs/rvc3/CRVC3ObjectFolderSource.h"
#include "thumbs/rvc3/CRVC3ObjectPhotoPreview.h"
#include "thumbs/rvc3/CRVC3ObjectThumbnail.h"
#include "thumbs/thumbnail/CPackedDIB.h"
#include "thumbs/thumbnail/IBitmapAllocator.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::TempDir;
using RvOSAL::RvPath;

// Packed 24-bit bitmaps for the tests.
class TestAllocator : public IBitmapAllocator {
 public:
  // The bitmap is handed out with one reference taken here, which the caller gives back through
  // Release.
  BOOL Allocate(IBitmapAbstraction** out, const SIZE* size) override {
    auto* dib = new CPackedDIB;
    dib->AddRef();
    // Bitmap rows are padded to a multiple of four bytes: a width of 10 needs 30 bytes and takes
    // 32, while 256 needs 768 and takes no padding.
    const unsigned stride = (size->cx * 3 + 3) & ~3u;
    // Header and pixels share one block, so a 256 by 200 bitmap takes 768 * 200 + 40 = 153640
    // bytes.
    const unsigned bytes = stride * size->cy + 40;
    auto* header = static_cast<BITMAPINFOHEADER*>(dib->AllocMemory(bytes));
    header->biSize = 40;
    header->biWidth = size->cx;
    header->biHeight = size->cy;
    header->biPlanes = 1;
    header->biBitCount = 24;
    header->biSizeImage = bytes - 40;
    // Attached only after the header is filled in, and with the size of the whole block, header
    // included.
    dib->Attach(header, bytes);
    *out = dib;
    return TRUE;
  }
};

// Makes a smooth picture, which JPEG reproduces with little error, so the round trip can be judged
// by a small average difference. The caller releases the result.
IBitmapAbstraction* Gradient(int width, int height) {
  TestAllocator allocator;
  IBitmapAbstraction* bitmap = nullptr;
  const SIZE size{width, height};
  allocator.Allocate(&bitmap, &size);
  // Must match the rounding in TestAllocator, or the rows would be written at the wrong offsets.
  const int stride = (width * 3 + 3) & ~3;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      BYTE* p = bitmap->GetBits() + y * stride + x * 3;
      // The bytes of a 24-bit pixel are blue, green, red. Blue follows x and green follows y; with
      // widths up to 256 and heights up to 200 neither wraps.
      p[0] = static_cast<BYTE>(x), p[1] = static_cast<BYTE>(y), p[2] = 200;
    }
  return bitmap;
}

// Cache objects are built from a path, a type and a serial and are given no manager, so the
// settings are made on the shared instance. It outlives each test, which is why SetUp puts them in
// place again.
class CRVC3ObjectKindsTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir.path() / "global");
    fs::create_directories(dir.path() / "photos");
    CRVC3Manager* manager = CRVC3Manager::GetInstance();
    ASSERT_TRUE(manager->SetEnabled(true));
    ASSERT_TRUE(manager->SetGlobalMode(false));
    ASSERT_TRUE(manager->SetGlobalCacheDir(Drive(dir.path() / "global")));
  }
  // Closes the shared instance's unused pairs while the temporary folder still exists, since
  // members are destroyed after this.
  void TearDown() override { CRVC3Manager::GetInstance()->ReleaseUnusedFiles(); }
  static RvPath Drive(const fs::path& path) { return RvPath(platform::ToDrivePath(path.string()).c_str()); }
  RvPath Photo(const std::string& name) const { return Drive(dir.path() / "photos" / name); }

  TempDir dir;
};

TEST_F(CRVC3ObjectKindsTest, BitmapsRoundTripAsJpegBehindTheirHeader) {
  TestAllocator allocator;
  // The widths cover three, zero and two bytes of row padding.
  for (int width : {255, 256, 10}) {
    SCOPED_TRACE(width);
    const std::string name = "P" + std::to_string(width) + ".JPG";
    IBitmapAbstraction* source = Gradient(width, 200);
    // The high parts are equal and only the low parts differ. Set takes both times and GetTime has
    // to answer the later one, hence the 2 below.
    const FILETIME early{1, 1}, late{2, 1};
    {
      CRVC3ObjectThumbnail thumbnail(Photo(name), 3, 9);
      ASSERT_EQ(thumbnail.Set(source, 12345, early, late), CRVC3File::kOk);
      FILETIME stored{};
      ASSERT_EQ(thumbnail.GetTime(stored), CRVC3File::kOk);
      EXPECT_EQ(stored.dwLowDateTime, 2u);
      IBitmapAbstraction* back = nullptr;
      ASSERT_EQ(thumbnail.Get(&back, &allocator), CRVC3File::kOk);
      ASSERT_NE(back, nullptr);
      SIZE size{};
      back->GetSize(&size);
      EXPECT_EQ(size.cx, width);
      EXPECT_EQ(size.cy, 200);
      const int stride = (width * 3 + 3) & ~3;
      long error = 0;
      // The sum runs over whole rows, and the division leaves a mean difference per byte, which
      // allows for JPEG loss but not for swapped channels or flipped rows.
      for (int i = 0; i < stride * 200; ++i) error += std::abs(int(back->GetBits()[i]) - int(source->GetBits()[i]));
      EXPECT_LT(error / (stride * 200), 8);
      back->Release();
      // The stored bytes: header 4, version 2 (mirrored photos shown as
      // the camera saw them), then a baseline JPEG.
      uint64_t length = 0;
      // The length covers the header as well as the JPEG, so the buffer is sized for the whole
      // object.
      ASSERT_EQ(thumbnail.GetLength(length), CRVC3File::kOk);
      std::string object(length, '\0');
      ASSERT_EQ(thumbnail.Read(object.data(), length, 0), CRVC3File::kOk);
      // The explicit length of 6 is needed because the literal contains zero bytes. FF D8 is the
      // marker that starts a JPEG stream.
      EXPECT_EQ(object.substr(0, 6), std::string("\x04\0\x02\0\xFF\xD8", 6));
      // Runs only where the tool is installed, and for one width, as the encoder settings do not
      // depend on the size. Dropping four bytes leaves a plain JPEG; 2x2 means colour stored at
      // half resolution both ways.
      if (width == 256 && lumira::test::HaveProgram("identify")) {
        const std::string jpeg = dir.write("thumb.jpg", object.substr(4));
        EXPECT_EQ(lumira::test::RunProgram({"identify", "-format", "%[jpeg:sampling-factor] %Q", jpeg}),
                  "2x2,1x1,1x1 75");
      }
    }
    source->Release();
  }
}

TEST_F(CRVC3ObjectKindsTest, DamagedBitmapObjectsAnswerTheirCodes) {
  TestAllocator allocator;
  struct Case {
    const char* what;
    std::string bytes;
    int code;
  };
  // The first two bytes give the header's length, low byte first. A bare header of 4 is a valid
  // object without a picture, so the code is kOk and the bitmap null. A header of 16 cannot fit in
  // 8 bytes. The last one has a sound header followed by text.
  const Case cases[] = {
      {"four bytes", std::string("\x04\0\x01\0", 4), CRVC3File::kOk},
      {"shorter than its header", std::string("\x10\0\x01\0abcd", 8), CRVC3File::kObjectTooShort},
      {"not a JPEG stream", std::string("\x04\0\x01\0notajpeg", 12), CRVC3File::kCannotDecode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CRVC3ObjectPhotoPreview preview(Photo("D.JPG"), 3, 9);
    // Write stores the bytes as they are, which lets the test plant contents that Set would not
    // produce.
    ASSERT_EQ(preview.Write(c.bytes.data(), c.bytes.size(), 0, nullptr, 0), CRVC3File::kOk);
    // A pointer that is not null, and is never followed, shows that Get clears the result itself
    // in each of these cases.
    IBitmapAbstraction* bitmap = reinterpret_cast<IBitmapAbstraction*>(1);
    EXPECT_EQ(preview.Get(&bitmap, &allocator), c.code);
    EXPECT_EQ(bitmap, nullptr);
  }
  // Without a pair every operation answers 2.
  ASSERT_TRUE(CRVC3Manager::GetInstance()->SetEnabled(false));
  // Made while the cache is disabled, so it has no pair to work on; the manager is switched on
  // again only after both calls have answered.
  CRVC3ObjectThumbnail unbound(Photo("E.JPG"), 3, 9);
  uint64_t length = 0;
  EXPECT_EQ(unbound.GetLength(length), CRVC3File::kNotUsable);
  IBitmapAbstraction* bitmap = nullptr;
  EXPECT_EQ(unbound.Get(&bitmap, &allocator), CRVC3File::kNotUsable);
  // The shared instance outlasts this test, so the switch is put back.
  ASSERT_TRUE(CRVC3Manager::GetInstance()->SetEnabled(true));
}

TEST_F(CRVC3ObjectKindsTest, FolderSourcesAreRelativeInsideTheFolder) {
  // The entry stands for the folder itself, written as the name "." inside it.
  const RvPath entry = Drive(dir.path() / "photos" / ".");
  const FILETIME time{5, 5};
  struct Case {
    const char* what;
    RvPath source;
    bool relative;
  };
  // A source below the entry's folder is kept relative to it; one in a neighbouring folder keeps
  // its full path.
  const Case cases[] = {{"inside", Photo("sub/cover.jpg"), true},
                        {"elsewhere", Drive(dir.path() / "other" / "cover.jpg"), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CRVC3ObjectFolderSource source(entry, 3, 9);
    ASSERT_EQ(source.Set(c.source, 100, time, time), CRVC3File::kOk);
    std::string text;
    ASSERT_TRUE(source.GetSourceText(text));
    if (c.relative) {
      // No colon means no drive letter, which is enough to tell a relative path without fixing its
      // exact spelling.
      EXPECT_EQ(text.find(':'), std::string::npos) << text;
      EXPECT_NE(text.find("cover.jpg"), std::string::npos) << text;
    } else {
      EXPECT_EQ(text, c.source.GetFullPathString().GetString());
    }
    EXPECT_EQ(source.IsEmptyMarker(), 0);
  }
  // Works on the same entry as the loop, so the marker takes the place of a source that was
  // already stored.
  CRVC3ObjectFolderSource source(entry, 3, 9);
  ASSERT_EQ(source.SetEmpty(), CRVC3File::kOk);
  EXPECT_EQ(source.IsEmptyMarker(), 1);
}

TEST_F(CRVC3ObjectKindsTest, ADirectoryHandsOutItsEntriesInFileOrder) {
  IBitmapAbstraction* bitmap = Gradient(20, 20);
  const FILETIME time{1, 1};
  // The names are deliberately out of alphabetical order, so that a directory which sorted them
  // would fail the comparison below.
  for (const char* name : {"C.JPG", "A.JPG", "B.JPG"}) {
    CRVC3ObjectThumbnail thumbnail(Photo(name), 3, 9);
    ASSERT_EQ(thumbnail.Set(bitmap, 1, time, time), CRVC3File::kOk);
  }
  bitmap->Release();
  // The trailing backslash makes the path name a folder; without it "photos" would read as a file
  // in the parent folder.
  const RvPath folder((platform::ToDrivePath((dir.path() / "photos").string()) + "\\").c_str());
  CRVC3Directory directory(folder, CRVC3File::kThumbnail, 3, 9);
  ASSERT_EQ(directory.BeginEnumeration(), CRVC3File::kOk);
  // Starts without a path. Each successful Next points it at another entry, so one object serves
  // the whole walk, and the length check shows that it can be used directly.
  CRVC3ObjectThumbnail target;
  std::vector<std::string> names;
  while (directory.Next(target) == CRVC3File::kOk) {
    names.push_back(target.GetPath().GetFileName().GetString());
    uint64_t length = 0;
    EXPECT_EQ(target.GetLength(length), CRVC3File::kOk);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"C.JPG", "A.JPG", "B.JPG"}));
  // The loop stops at any code but kOk. Asking once more shows that the end is reported as such,
  // and again on a repeated call.
  EXPECT_EQ(directory.Next(target), CRVC3File::kNoMoreEntries);
}

}  // namespace
