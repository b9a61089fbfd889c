// The MPEG module's readers of outside data: a DVD title set's parts read
// as one stream, its information file's navigation map, and the frame
// tables a host stores.
#include "plugins/RVMpeg2/MpegFileSet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "plugins/RVMpeg2/FrameTable.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

using namespace rvmpeg2;
using lumira::test::TempDir;

// The temporary stream is closed at the end of the statement, so the whole file is on disk before
// the caller opens it. A file of the same name is replaced.
void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
}

// Values count up from `first` and wrap at 256, so a byte read back tells its offset in its part:
// Bytes(1000, 0) ends with 999 mod 256 = 231.
std::vector<uint8_t> Bytes(size_t count, uint8_t first) {
  std::vector<uint8_t> bytes(count);
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(first + i);
  return bytes;
}

// The shifts run 24, 16, 8, 0, so 100 is stored as 00 00 00 64. The caller must leave four bytes
// from `at` on inside the vector.
void PutBigEndian(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// An information file: the identifier, the map's sector at 0xE4 and a map
// of `length` bytes there.
std::vector<uint8_t> InformationFile(uint32_t sector, uint32_t length, size_t fileSize) {
  std::vector<uint8_t> ifo(fileSize, 0);
  std::memcpy(ifo.data(), "DVDVIDEO-VTS", 12);
  PutBigEndian(ifo, 0xE4, sector);
  // The length is written only where its four bytes fit: sector 9 would need 9 * 2048 + 4 = 18436
  // bytes, more than a file of 6144, so that file has a pointer and no map. Sector 0 is left out
  // too, as a length there would overwrite the identifier.
  if (sector > 0 && size_t{sector} * 2048 + 4 <= fileSize) PutBigEndian(ifo, size_t{sector} * 2048, length);
  return ifo;
}

TEST(MpegFileSet, ATitleSetsPartsReadAsOneStreamUpToTheFirstMissing) {
  TempDir dir;
  Write(dir.file("VTS_01_1.VOB"), Bytes(1000, 0));
  Write(dir.file("VTS_01_2.VOB"), Bytes(500, 100));
  Write(dir.file("VTS_01_3.VOB"), Bytes(300, 200));
  Write(dir.file("VTS_01_5.VOB"), Bytes(50, 0));  // after a gap: not part of the set
  MpegFileSet set;
  ASSERT_TRUE(set.Open(platform::ToDrivePath(dir.file("VTS_01_1.VOB")).c_str()));
  EXPECT_EQ(set.PartCount(), 3);
  EXPECT_EQ(set.Size(), 1800);
  // The read begins ten bytes before the first part's end at 1000, so across[9] is the first
  // part's last byte (999 mod 256 = 231) and across[10] the second part's first.
  ASSERT_TRUE(set.Seek(990));
  std::vector<uint8_t> across(20);
  ASSERT_EQ(set.Read(across.data(), 20), 20);
  EXPECT_EQ(across[9], static_cast<uint8_t>(999));
  EXPECT_EQ(across[10], 100) << "the second part follows the first";
  ASSERT_TRUE(set.Seek(1795));
  // 1800 - 1795 leaves five bytes: a read at the end is short and the next one gives 0, neither
  // being an error.
  EXPECT_EQ(set.Read(across.data(), 20), 5) << "the end of the last part ends the stream";
  EXPECT_EQ(set.Read(across.data(), 20), 0);
  EXPECT_FALSE(set.Seek(1801));

  MpegFileSet single;
  Write(dir.file("clip_1.VOB"), Bytes(10, 0));
  ASSERT_TRUE(single.Open(platform::ToDrivePath(dir.file("clip_1.VOB")).c_str()));
  EXPECT_EQ(single.PartCount(), 1) << "only VTS_ names form sets";
  EXPECT_FALSE(MpegFileSet().Open(platform::ToDrivePath(dir.file("none.mpg")).c_str()));
}

TEST(MpegFileSet, TheNavigationMapIsReadOnlyWhenItLiesWithinItsFile) {
  // The expected size is the map's length rounded up to whole sectors of 2048: 100 gives 2048 and
  // 3000 gives 4096. A refused file must leave the map empty.
  const struct {
    const char* what;
    std::vector<uint8_t> ifo;
    NavigationMapResult result;
    size_t mapSize;
  } cases[] = {
      {"a map of 100 bytes in sector 2", InformationFile(2, 100, 3 * 2048), NavigationMapResult::kOk, 2048},
      {"a map of 3000 bytes", InformationFile(1, 3000, 3 * 2048), NavigationMapResult::kOk, 4096},
      {"a map longer than the file", InformationFile(2, 5000, 3 * 2048), NavigationMapResult::kBadMap, 0},
      {"a map sector beyond the file", InformationFile(9, 100, 3 * 2048), NavigationMapResult::kBadMap, 0},
      {"a map at sector 0", InformationFile(0, 100, 3 * 2048), NavigationMapResult::kBadMap, 0},
      {"a map shorter than its own length word", InformationFile(2, 2, 3 * 2048), NavigationMapResult::kBadMap, 0},
      {"a file shorter than a sector", std::vector<uint8_t>(100, 0), NavigationMapResult::kBadMap, 0},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> map;
    EXPECT_EQ(ParseNavigationMap(c.ifo.data(), c.ifo.size(), map), c.result) << c.what;
    EXPECT_EQ(map.size(), c.mapSize) << c.what;
  }
  // The map itself is a good one, so the identifier alone can cause the refusal.
  std::vector<uint8_t> wrong = InformationFile(2, 100, 3 * 2048);
  std::memcpy(wrong.data(), "DVDVIDEO-VMG", 12);
  std::vector<uint8_t> map;
  EXPECT_EQ(ParseNavigationMap(wrong.data(), wrong.size(), map), NavigationMapResult::kBadIdentifier);

  TempDir dir;
  Write(dir.file("VTS_02_1.VOB"), Bytes(10, 0));
  Write(dir.file("VTS_02_0.IFO"), InformationFile(2, 100, 3 * 2048));
  // The reader is given the name of a video part and finds the _0.IFO of the same set beside it.
  // Set 03 has no such file, which is a result of its own and not a bad map.
  EXPECT_EQ(ReadNavigationMap(dir.file("VTS_02_1.VOB"), map), NavigationMapResult::kOk);
  EXPECT_EQ(map.size(), 2048u);
  EXPECT_EQ(ReadNavigationMap(dir.file("VTS_03_1.VOB"), map), NavigationMapResult::kMissing);
  EXPECT_EQ(ReadNavigationMap(dir.file("vts_02_1.vob"), map), NavigationMapResult::kNotATitleSet)
      << "the information file belongs to a set named in capitals only";
}

TEST(FrameTable, StoredTablesOfEachFormReadBackAndForgedOnesAreRefused) {
  std::vector<FrameEntry> entries(3);
  for (uint32_t i = 0; i < 3; ++i) {
    entries[i].time = 900000 + 3600 * i;
    // Positions above 4 GB show that the high word is stored as well.
    entries[i].keyPosition = 0x100000000LL + i;
    entries[i].keyDistance = i;
    entries[i].flags = i == 0 ? FrameEntry::kKey : 0;
    entries[i].decodeIndex = i;
  }
  std::vector<FrameEntry> video, audio;
  const std::vector<uint8_t> both = PackDoubleTable(entries, {entries[0]});
  ASSERT_TRUE(UnpackStored(both.data(), both.size(), false, video, audio));
  ASSERT_EQ(video.size(), 3u);
  EXPECT_EQ(video[2].time, 907200);
  EXPECT_EQ(video[1].keyPosition, 0x100000001LL);
  EXPECT_EQ(audio.size(), 1u);
  // `audio` still holds the entry of the call before, so finding it empty proves that the call
  // clears it.
  ASSERT_TRUE(UnpackStored(both.data(), both.size(), true, video, audio));
  EXPECT_TRUE(audio.empty()) << "the pictures' table alone when asked";
  EXPECT_EQ(PackDoubleTable({}, {}).size(), kTableHeader) << "no table: the 16-byte header";

  // The old form: its size, a count word, then 24-byte entries.
  std::vector<uint8_t> old(8 + 2 * kOldEntrySize, 0);
  // 8 + 2 * 24 = 56 fits in the lowest byte of the size. The count word stays 0, yet two entries
  // are expected, so their number has to follow from the size: (56 - 8) / 24 = 2.
  old[0] = static_cast<uint8_t>(old.size());
  // Each word gets a value of its own, 1 to 6 in the first entry and 11 to 16 in the second, so a
  // field read from the wrong word shows.
  for (int entry = 0; entry < 2; ++entry)
    for (int word = 0; word < 6; ++word) old[8 + entry * 24 + word * 4] = static_cast<uint8_t>(10 * entry + word + 1);
  ASSERT_TRUE(UnpackStored(old.data(), old.size(), false, video, audio));
  ASSERT_EQ(video.size(), 2u);
  EXPECT_EQ(video[1].time, 11 + (int64_t{12} << 32)) << "old words 0 and 1";
  EXPECT_EQ(video[1].keyPosition, 13) << "old word 2, the high word 0";
  EXPECT_EQ(video[1].keyDistance, 14u);
  EXPECT_EQ(video[1].flags, 15u);
  EXPECT_EQ(video[1].decodeIndex, 16u);

  std::vector<uint8_t> forged = PackTable(entries);
  forged[12] = 200;  // more entries than the table holds
  EXPECT_FALSE(UnpackStored(forged.data(), forged.size(), false, video, audio));
  forged = PackTable(entries);
  forged[8] = 0xFF;  // a size beyond the block
  forged[9] = 0xFF;
  EXPECT_FALSE(UnpackStored(forged.data(), forged.size(), false, video, audio));
  std::vector<uint8_t> oldForged = old;
  // The size now reads 0x1000 + 56 = 4152 while the block still has 56 bytes.
  oldForged[1] = 0x10;  // an old block claiming 4 KB
  EXPECT_FALSE(UnpackStored(oldForged.data(), oldForged.size(), false, video, audio));
}

}  // namespace
