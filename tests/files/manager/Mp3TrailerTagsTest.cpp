#include "files/manager/Mp3TrailerTags.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/ini/CRVIniFileIO.h"
#include "platform/base/LittleEndian.h"
#include "platform/files/PathConversion.h"
#include "tests/files/support/Record.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::Record;

std::string Field(const unsigned char* block, int at, int size) {
  return std::string(reinterpret_cast<const char*>(block + at),
                     strnlen(reinterpret_cast<const char*>(block + at), static_cast<size_t>(size)));
}

std::string Contents(const std::string& linux) {
  std::string data;
  CRVIniFileIO::ReadFile(platform::ToDrivePath(linux).c_str(), data);
  return data;
}

TEST(Mp3TrailerTags, TheVersion1TagHoldsTheTagsInTheirFields) {
  Record record;
  record->SetPath("C:\\a.mp3");
  record->SetExtensionAndType(FileTypeMp3, ".mp3");
  record->SetTitle("A title longer than the thirty bytes of the field");
  record->SetArtist("Ann");
  record->SetAlbum("Album");
  record->SetYearNumber(1999);
  record->SetComment("A comment of exactly thirty by");
  record->SetGenre("Jazz");
  unsigned char tag[128];
  BuildId3v1Tag(*record.get(), tag);
  EXPECT_EQ(Field(tag, 0, 3), "TAG");
  EXPECT_EQ(Field(tag, 3, 30), "A title longer than the thirty");
  EXPECT_EQ(Field(tag, 33, 30), "Ann");
  EXPECT_EQ(Field(tag, 63, 30), "Album");
  EXPECT_EQ(Field(tag, 93, 4), "1999");
  EXPECT_EQ(Field(tag, 97, 30), "A comment of exactly thirty by");
  EXPECT_EQ(tag[127], 8) << "Jazz is genre 8";

  Record bare;
  BuildId3v1Tag(*bare.get(), tag);
  EXPECT_EQ(tag[127], 3) << "a record without genre writes 3";
}

TEST(Mp3TrailerTags, TheTrailerHoldsLengthsTempoAndPositionsInSamples) {
  Record record;
  record->SetLen(50000000);  // five seconds
  record->SetStreamStart(10000000);
  record->SetStreamEnd(40000000);
  unsigned char trailer[128];
  BuildMp3Trailer(*record.get(), trailer);
  EXPECT_EQ(Field(trailer, 0, 4), "QVKX");
  uint64_t total = 0;
  uint32_t start = 0, end = 0, total32 = 0, infoBlock = 7;
  le::Get(trailer, 128, 4, total);
  le::Get(trailer, 128, 20, start);
  le::Get(trailer, 128, 24, end);
  le::Get(trailer, 128, 28, total32);
  le::Get(trailer, 128, 36, infoBlock);
  EXPECT_EQ(total, 220500u);
  EXPECT_EQ(total32, 220500u);
  EXPECT_EQ(start, 44100u * 4);
  EXPECT_EQ(end, 176400u * 4);
  EXPECT_EQ(infoBlock, 0u);
  double tempo = 0;
  std::memcpy(&tempo, trailer + 12, sizeof tempo);
  EXPECT_EQ(tempo, 120.0) << "a record without tempo";
  for (int i = 40; i < 128; ++i) ASSERT_EQ(trailer[i], 0) << i;
}

TEST(Mp3TrailerTags, OldBlocksAreReplacedWhereTheyStand) {
  lumira::test::TempDir dir;
  const std::string audio(1000, 'a');
  const std::string trailer = "QVKX" + std::string(124, 'q');
  const std::string tag = "TAG" + std::string(125, 't');
  struct Case {
    const char* what;
    std::string tail;
    size_t keptTail;  // bytes of the old tail that stay
  } cases[] = {
      {"a bare file", "", 0},
      {"an old ID3 tag", tag, 0},
      {"an old trailer and tag", trailer + tag, 0},
      {"a trailer alone stays before the new blocks", trailer, 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string linux = dir.write("song.mp3", audio + c.tail);
    Record record;
    record->SetPath(platform::ToDrivePath(linux).c_str());
    record->SetTitle("New");
    ASSERT_EQ(WriteMp3TrailerTags(record.get()), 1);
    const std::string written = Contents(linux);
    ASSERT_EQ(written.size(), 1000 + c.keptTail + 256);
    EXPECT_EQ(written.substr(0, 1000 + c.keptTail), (audio + c.tail).substr(0, 1000 + c.keptTail));
    EXPECT_EQ(written.substr(1000 + c.keptTail, 4), "QVKX");
    EXPECT_EQ(written.substr(written.size() - 128, 6), std::string("TAGNew"));
  }
  // Empty texts and no genre: the trailer alone.
  const std::string linux = dir.write("bare.mp3", audio);
  Record bare;
  bare->SetPath(platform::ToDrivePath(linux).c_str());
  ASSERT_EQ(WriteMp3TrailerTags(bare.get()), 1);
  EXPECT_EQ(Contents(linux).size(), 1128u);
}

TEST(Mp3TrailerTags, LockedRecordsAreLeftAlone) {
  lumira::test::TempDir dir;
  const std::string linux = dir.write("song.mp3", std::string(1000, 'a'));
  for (WORD locked : {CFileInfo::A14_InContainer, CFileInfo::A15_TagsLocked}) {
    Record record;
    record->SetPath(platform::ToDrivePath(linux).c_str());
    record->SetTitle("New");
    record->m_stateA |= locked;
    EXPECT_EQ(WriteMp3TrailerTags(record.get()), 0);
    EXPECT_EQ(Contents(linux).size(), 1000u) << locked;
  }
}

}  // namespace
