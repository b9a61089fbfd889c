// Face and photo identification data in the RVC3 cache: stored with the
// photo's stamp, stale once the photo or its edit changes, carried over
// from the older per-folder cache when only that one has it.
#include "thumbs/rvc3/CRVC3ObjectLentix.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/cache/CFileRelatedCacheObject.h"
#include "files/cache/CFileRelatedCacheObject_SimpleFileAccess.h"
#include "platform/base/LittleEndian.h"
#include "platform/files/Files.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"
#include "thumbs/rvc3/CRVC3File.h"
#include "thumbs/rvc3/CRVC3Manager.h"
#include "thumbs/rvc3/CSharedPerformanceMeter.h"
#include "thumbs/rvc3/RVC3Usage.h"
#include "thumbs/thumbnail/CCBMemoryStream.h"
#include "thumbs/thumbnail/CGlobalRVC2Cache.h"
#include "thumbs/thumbnail/IRvLentixData.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::TempDir;
using RvOSAL::RvPath;

// Face data of the tests: a text, and whether it counts as current.
class TestFaceData final : public IRvLentixData {
 public:
  explicit TestFaceData(std::string content = {}, bool isCurrent = true)
      : text(std::move(content)), current(isCurrent) {}
  int SaveToStream(CCBMemoryStream& stream) override {
    // An empty text writes nothing and answers 0, which Set has to treat as a failure to produce a
    // stream.
    return text.empty() ? 0 : stream.Write(text.data(), static_cast<DWORD>(text.size()));
  }
  bool LoadFromStream(CCBMemoryStream& stream) override {
    // The text is sized to the whole stream first, because Read fills memory that must already be
    // there.
    text.assign(stream.GetSize(), '\0');
    return stream.Read(text.data(), static_cast<DWORD>(text.size())) == 1;
  }
  bool IsCurrentFeatureVersion() const override { return current; }
  // The tests keep these objects on the stack, so releasing one must not delete it.
  void Release() override {}

  std::string text;
  bool current;
};

// Changes only the last write time; the two null pointers leave creation and access time alone. It
// returns void because ASSERT_NE can only be used in such a function.
void SetWriteTime(const std::string& path, ULONGLONG ticks) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                         nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // The 64-bit count of 100 ns ticks is split into the low and high halves that FILETIME expects.
  const FILETIME time{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  SetFileTime(h, nullptr, nullptr, &time);
  CloseHandle(h);
}

class LentixTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir.path() / "global");
    fs::create_directories(dir.path() / "photos");
    CRVC3Manager* manager = CRVC3Manager::GetInstance();
    ASSERT_TRUE(manager->SetEnabled(true));
    ASSERT_TRUE(manager->SetGlobalMode(false));
    ASSERT_TRUE(manager->SetGlobalCacheDir(RvPath(platform::ToDrivePath((dir.path() / "global").string()).c_str())));
  }
  void TearDown() override { CRVC3Manager::GetInstance()->ReleaseUnusedFiles(); }

  // The write time is set after the content, since writing would replace it. A fixed time keeps
  // the stamp checks independent of the clock, and the content includes the name so that its size
  // is known: 19 bytes for A.JPG.
  std::string Photo(const std::string& name, ULONGLONG time = 130000000000000000ULL) {
    dir.write("photos/" + name, "jpeg bytes of " + name);
    const std::string path = platform::ToDrivePath((dir.path() / "photos" / name).string());
    SetWriteTime(path, time);
    return path;
  }

  TempDir dir;
};

TEST_F(LentixTest, StoresTheRecordAndChecksItOnRead) {
  const std::string photo = Photo("A.JPG");
  CRVC3ObjectLentix object(RvPath(photo.c_str()), 3, 7);
  std::string report;
  // The meters belong to the process and not to this test, so both are read out once before the
  // object is used.
  for (RVC3Meter meter : {RVC3Meter::LentixSet, RVC3Meter::LentixGet}) GetRVC3Meter(meter).GetMeter().GetText(report);
  TestFaceData stored("features");
  ASSERT_EQ(object.Set(&stored, 1), CRvExtendedLentixObject::Delivered);
  EXPECT_TRUE(GetRVC3Meter(RVC3Meter::LentixSet).GetMeter().IsUsed());
  // Five header bytes and the eight of "features" make 13.
  std::vector<BYTE> record(13);
  uint64_t length = record.size();
  ASSERT_EQ(object.Read(record.data(), length, 0), CRVC3File::kOk);
  // The first two bytes, low byte first, read 5, which is where the text begins. The literal needs
  // its explicit length because of the zero bytes.
  EXPECT_EQ(std::string(record.begin(), record.begin() + 5), std::string("\x05\x00\x01\x00\x01", 5));
  EXPECT_EQ(std::string(record.begin() + 5, record.end()), "features");
  uint64_t sourceSize = 0;
  ASSERT_EQ(object.GetSourceSize(sourceSize), CRVC3File::kOk);
  EXPECT_EQ(sourceSize, std::string("jpeg bytes of A.JPG").size());

  TestFaceData loaded;
  // TRUE keeps the lookup to this cache; FALSE would allow the older per-folder cache as a
  // fallback.
  EXPECT_EQ(object.Get(&loaded, TRUE), CRvExtendedLentixObject::Delivered);
  EXPECT_EQ(loaded.text, "features");
  EXPECT_TRUE(GetRVC3Meter(RVC3Meter::LentixGet).GetMeter().IsUsed());
  EXPECT_EQ(GetRVC3Meter(RVC3Meter::LentixGet).GetMeter().GetName(), "Lentix-Get");
  TestFaceData outdated("", false);
  // The record is the one just delivered to loaded; only the receiver's answer about the feature
  // version differs, and that alone makes Get refuse it.
  EXPECT_EQ(object.Get(&outdated, TRUE), CRvExtendedLentixObject::NoValidData) << "an older extractor's data";

  // An edit made after the data was stored makes it stale.
  dir.write("photos/A.jpx", "edit");
  // The edit shares the photo's base name and is dated 10^16 ticks, over thirty years, after the
  // photo, so its time is later than the stored stamp whatever the clock says.
  SetWriteTime(platform::ToDrivePath((dir.path() / "photos" / "A.jpx").string()), 140000000000000000ULL);
  EXPECT_EQ(object.Get(&loaded, TRUE), CRvExtendedLentixObject::NoValidData);
}

TEST_F(LentixTest, RecordsThatAPhotoHasNoData) {
  const std::string photo = Photo("B.JPG");
  CRVC3ObjectLentix object(RvPath(photo.c_str()));
  // Null data is stored as a result of its own. Get then answers NoData, which tells a photo known
  // to have none from one with no usable record, NoValidData.
  ASSERT_EQ(object.Set(nullptr, 0), CRvExtendedLentixObject::Delivered);
  TestFaceData loaded;
  EXPECT_EQ(object.Get(&loaded, TRUE), CRvExtendedLentixObject::NoData);
  TestFaceData empty;
  // A data object that yields no stream is not the same as null: it counts as a failure and does
  // not record that the photo has no data.
  EXPECT_EQ(object.Set(&empty, 1), CRvExtendedLentixObject::NoValidData) << "no stream, nothing stored";
  // The stamp comes from the photo on disk, so a path without a file can neither store nor deliver
  // anything.
  CRVC3ObjectLentix missing(RvPath((photo + ".gone").c_str()), 3, 7);
  TestFaceData data("x");
  EXPECT_EQ(missing.Set(&data, 1), CRvExtendedLentixObject::NoValidData) << "no photo, no stamp";
  EXPECT_EQ(missing.Get(&data, TRUE), CRvExtendedLentixObject::NoValidData);
}

// Data that only the older per-folder cache holds is taken over when its
// stamp matches the photo exactly.
TEST_F(LentixTest, CarriesDataOverFromTheOlderCache) {
  const ULONGLONG time = 131000000000000000ULL;
  struct Case {
    const char* name;
    ULONGLONG storedTime;
    DWORD flags;
    int expected;
  } cases[] = {
      {"current.jpg", time, 0, CRvExtendedLentixObject::Delivered},
      {"stale.jpg", time - 1, 0, CRvExtendedLentixObject::NoValidData},
      {"empty.jpg", time, 1, CRvExtendedLentixObject::NoValidData},
  };
  {
    // Lives only inside this block, so the older cache's writer is gone before the objects below
    // read from it.
    CFileRelatedCacheObject older(&CFileRelatedCacheObject_SimpleFileAccess::Instance());
    for (const Case& c : cases) {
      const std::string photo = Photo(c.name, time);
      std::vector<uint8_t> entry;
      // An entry is a 16-byte header followed by the data: its own length, the low and high halves
      // of the time, and the flags. With the six letters of "legacy" that makes 22 bytes.
      le::Put(entry, DWORD{16});
      le::Put(entry, static_cast<DWORD>(c.storedTime));
      le::Put(entry, static_cast<DWORD>(c.storedTime >> 32));
      le::Put(entry, c.flags);
      for (char ch : std::string("legacy")) entry.push_back(static_cast<uint8_t>(ch));
      // WriteObject takes no path, so the photo has to be selected before each write.
      ASSERT_TRUE(older.SelectFile(photo.c_str()));
      ASSERT_TRUE(older.WriteObject(4, entry.data(), static_cast<DWORD>(entry.size()), 0,
                                    static_cast<DWORD>(entry.size())));
    }
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string photo = platform::ToDrivePath((dir.path() / "photos" / c.name).string());
    CRVC3ObjectLentix object(RvPath(photo.c_str()), 3, 7);
    TestFaceData loaded;
    // The same lookup without the fallback runs first and fails, which proves that the data
    // delivered next came from the older cache.
    EXPECT_EQ(object.Get(&loaded, TRUE), CRvExtendedLentixObject::NoValidData) << "no fallback asked for";
    EXPECT_EQ(object.Get(&loaded, FALSE), c.expected);
    if (c.expected != CRvExtendedLentixObject::Delivered) continue;
    EXPECT_EQ(loaded.text, "legacy");
    TestFaceData again;
    // Asked without the fallback, the same object now delivers, so the call with FALSE did not
    // just pass the data through but also stored it.
    EXPECT_EQ(object.Get(&again, TRUE), CRvExtendedLentixObject::Delivered) << "now stored in the new cache";
    EXPECT_EQ(again.text, "legacy");
  }
  CTempSuppressThumbCache closeSharedCache;
}

}  // namespace
