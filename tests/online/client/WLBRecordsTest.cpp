// The records' byte layout, field by field, and copies that keep the bytes
// the program does not interpret.
#include <gtest/gtest.h>

#include <cstring>

#include "online/client/WLBRecords.h"

namespace {

template <size_t N>
uint64_t At(const std::array<uint8_t, N>& bytes, size_t offset, size_t width) {
  uint64_t value = 0;
  for (size_t i = 0; i < width; ++i) value |= static_cast<uint64_t>(bytes[offset + i]) << (8 * i);
  return value;
}

template <size_t N>
std::string TextAt(const std::array<uint8_t, N>& bytes, size_t offset) {
  return reinterpret_cast<const char*>(bytes.data() + offset);
}

TEST(WLBRecords, MediaRecordLaysOutEveryField) {
  wlb::TWLBMedia media;
  media.name = "beach.jpg";
  media.description = "Summer";
  media.id = 0x11223344;
  media.type = 1;
  media.fileSize = 0x0102030405060708ULL;
  media.value387 = 88;
  media.durationSeconds = 0x1122334455ULL;
  media.width = 1600;
  media.height = 1200;
  media.bitRate = 128000;
  media.value451 = 2;
  media.value455 = 44;
  media.frameRate = 25;
  media.videoBitRate = 900000;
  media.kept472 = 0xBEEF;
  media.kept474 = 0x5A;
  media.kept391[0] = 0x77;
  const wlb::MediaBytes bytes = wlb::WriteRecord(media);
  ASSERT_EQ(bytes.size(), 475u);
  const struct Field {
    size_t offset, width;
    uint64_t value;
  } fields[] = {
      {0, 4, 475},         {359, 4, 0x11223344}, {367, 4, 1},    {379, 8, 0x0102030405060708ULL},
      {387, 4, 88},        {391, 1, 0x77},       {431, 8, 0x1122334455ULL}, {439, 4, 1600},
      {443, 4, 1200},      {447, 4, 128000},     {451, 4, 2},    {455, 4, 44},
      {459, 4, 25},        {463, 4, 900000},     {472, 2, 0xBEEF}, {474, 1, 0x5A},
  };
  for (const Field& f : fields) EXPECT_EQ(At(bytes, f.offset, f.width), f.value) << "offset " << f.offset;
  EXPECT_EQ(TextAt(bytes, 4), "beach.jpg");
  EXPECT_EQ(TextAt(bytes, 104), "Summer");

  wlb::TWLBMedia copy;
  ASSERT_TRUE(wlb::ReadRecord(bytes.data(), bytes.size(), copy));
  EXPECT_EQ(wlb::WriteRecord(copy), bytes) << "a copy hands every byte back, the kept tail included";
}

TEST(WLBRecords, FolderAlbumAndLoginRecords) {
  wlb::TWLBFolder folder;
  folder.name = std::string(40, 'f');  // longer than its field
  folder.id = 7;
  folder.description = "Trips";
  folder.albumCount = 3;
  const wlb::FolderBytes f = wlb::WriteRecord(folder);
  EXPECT_EQ(At(f, 0, 4), 313u);
  EXPECT_EQ(TextAt(f, 4), std::string(29, 'f')) << "cut so that the zero fits";
  EXPECT_EQ(At(f, 34, 4), 7u);
  EXPECT_EQ(TextAt(f, 38), "Trips");
  EXPECT_EQ(At(f, 309, 4), 3u);

  wlb::TWLBAlbumRecord album;
  album.id = 9;
  album.folderId = 7;
  album.description = "Beach";
  album.contentTypes = {1, 3};
  const wlb::AlbumBytes a = wlb::WriteRecord(album);
  EXPECT_EQ(At(a, 0, 4), 357u);
  EXPECT_EQ(At(a, 34, 4), 9u);
  EXPECT_EQ(At(a, 38, 4), 7u);
  EXPECT_EQ(TextAt(a, 42), "Beach");
  EXPECT_EQ(At(a, 297, 4), 1u);
  EXPECT_EQ(At(a, 301, 4), 3u);

  wlb::TWLBLoginRecord login{"ann", "secret", "third", "fourth"};
  const wlb::LoginBytes l = wlb::WriteRecord(login);
  EXPECT_EQ(At(l, 0, 4), 2056u);
  EXPECT_EQ(TextAt(l, 4), "ann");
  EXPECT_EQ(TextAt(l, 516), "secret");
  EXPECT_EQ(TextAt(l, 1028), "third");
  EXPECT_EQ(TextAt(l, 1540), "fourth");
  EXPECT_EQ(At(l, 2052, 4), 0u);
}

TEST(WLBRecords, ReadingRefusesForeignSizes) {
  const wlb::FolderBytes folder = wlb::WriteRecord(wlb::TWLBFolder{});
  wlb::TWLBFolder out;
  EXPECT_TRUE(wlb::ReadRecord(folder.data(), folder.size(), out));
  EXPECT_FALSE(wlb::ReadRecord(folder.data(), folder.size() - 1, out)) << "a short buffer";
  wlb::FolderBytes wrongField = folder;
  wrongField[0] = 12;
  EXPECT_FALSE(wlb::ReadRecord(wrongField.data(), wrongField.size(), out)) << "a size field of another record";
  const wlb::AlbumBytes album = wlb::WriteRecord(wlb::TWLBAlbumRecord{});
  EXPECT_FALSE(wlb::ReadRecord(album.data(), album.size(), out)) << "an album is not a folder";
}

TEST(WLBRecords, AlbumZeroAcceptsEveryKind) {
  wlb::TWLBAlbumRecord any;
  wlb::TWLBAlbumRecord photos;
  photos.id = 4;
  photos.contentTypes = {1};
  for (int32_t type : {1, 2, 3}) EXPECT_TRUE(wlb::AlbumAccepts(any, type)) << type;
  EXPECT_TRUE(wlb::AlbumAccepts(photos, 1));
  EXPECT_FALSE(wlb::AlbumAccepts(photos, 3));
}

}  // namespace
