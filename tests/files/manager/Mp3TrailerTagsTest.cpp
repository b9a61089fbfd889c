#include "files/manager/Mp3TrailerTags.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/ini/CRVIniFileIO.h"
#include "platform/base/LittleEndian.h"
#include "foundation/paths/CTessoPath.h"
#include "platform/files/PathConversion.h"
#include "tests/files/support/Record.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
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

// What the program writes it reads back; blocks written elsewhere (Latin-1
// texts, a trailer without a tag, a tag-like block that is none) are taken
// as far as they go.
TEST(Mp3TrailerTags, TheBlocksAreReadBackIntoTheRecord) {
  lumira::test::TempDir dir;
  const std::string audio(1000, 'a');
  Record written;
  written->SetType(FileTypeMp3);
  written->SetPath(platform::ToDrivePath(dir.write("ours.mp3", audio)).c_str());
  written->SetTitle("T\xC3\xADtulo");
  written->SetArtist("Band");
  written->SetGenre("Rock");
  written->SetYearNumber(1999);
  written->SetLen(5 * 10000000LL);
  written->SetLeadTime(2 * 10000000);
  ASSERT_EQ(WriteMp3TrailerTags(written.get()), 1);

  std::string trailer5000 = "QVKX" + std::string(124, '\0');
  trailer5000[4] = static_cast<char>(5000 & 0xFF);
  trailer5000[5] = static_cast<char>(5000 >> 8);
  std::string latin = "TAG" + std::string("Caf\xE9   ") + std::string(118, '\0');
  latin[127] = static_cast<char>(0xFF);
  const struct {
    const char* what;
    std::string file;
    int result;
    LONGLONG length;  // 0: none set
    std::string title;
    std::string genre;
  } rows[] = {
      {"written by the program", "ours.mp3", 1, 5 * 10000000LL, "T\xC3\xADtulo", "Rock"},
      {"a trailer whose 32-bit length is 0", dir.write("old.mp3", audio + trailer5000 + std::string(128, '\0')), 0,
       50000000, "", ""},
      {"a Latin-1 tag without genre", dir.write("latin.mp3", audio + latin), 1, 0, "Caf\xC3\xA9", ""},
      {"a block that only starts like a trailer",
       dir.write("odd.mp3", audio + std::string(128, '\0') + "Q" + latin.substr(1)), 0, 0, "", ""},
      {"shorter than the blocks", dir.write("short.mp3", "QVKX"), 0, 0, "", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Record read;
    read->SetPath(platform::ToDrivePath(row.file == "ours.mp3" ? dir.file("ours.mp3") : row.file).c_str());
    EXPECT_EQ(ReadMp3TrailerTags(read.get()), row.result);
    EXPECT_EQ(read->m_length, row.length);
    EXPECT_EQ(std::string(read->GetTitle()), row.title);
    EXPECT_EQ(std::string(read->GetGenre()), row.genre);
  }
  Record ours;
  ours->SetPath(platform::ToDrivePath(dir.file("ours.mp3")).c_str());
  ReadMp3TrailerTags(ours.get());
  EXPECT_EQ(std::string(ours->GetArtist()), "Band");
  EXPECT_EQ(ours->GetYear(), 1999);
  EXPECT_NEAR(static_cast<double>(ours->m_leadTime), 2e7, 1e3);
}

// A full read of an MP3 takes the length and extra time its trailer gives.
TEST(Mp3TrailerTags, AFullReadTakesTheTrailersLength) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  lumira::test::TempDir dir;
  const std::string linux = dir.file("tone.mp3");
  int code = -1;
  lumira::test::RunProgram(
      {"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "sine=frequency=440:duration=2", linux}, &code);
  ASSERT_EQ(code, 0);
  Record written;
  written->SetType(FileTypeMp3);
  written->SetPath(platform::ToDrivePath(linux).c_str());
  written->SetLen(7 * 10000000LL);
  written->SetLeadTime(10000000);
  ASSERT_EQ(WriteMp3TrailerTags(written.get()), 1);

  Record read;
  ASSERT_EQ(GetTavikQZ()->ReadFileInfoFromDisk(CTessoPath(platform::ToDrivePath(linux).c_str()), read.get(), 0,
                                               nullptr, nullptr),
            1);
  EXPECT_NEAR(static_cast<double>(read->GetLengthMs()), 7000, 1);
  EXPECT_NEAR(static_cast<double>(read->m_leadTime), 1e7, 1e3);
}

}  // namespace
