/*
 * Pins the binary layout of the 1328-byte player record and checks that file records survive
 * export and import. One test dumps an exported record through the external xxd program and
 * compares bytes at fixed offsets, so the layout is checked independently of the offset constants.
 * The others export a record, build a new one from the bytes and compare the two, covering
 * markers, cut texts, genres, extreme sample counts and network drives. Multi-byte numbers are
 * stored low byte first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <fstream>
#include <string>
#include <vector>

#include "files/manager/GenreLists.h"
#include "files/model/CFileInfo.h"
#include "files/model/PlayerFileRecord.h"
#include "tests/files/support/FakeMachine.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using Record = std::vector<BYTE>;

// The bytes at `offset` as xxd prints them in plain hex.
std::string Xxd(const lumira::test::TempDir& dir, const Record& record, int offset, int length) {
  const std::string file = dir.file("record.bin");
  {
    // The inner block closes the stream, so the bytes are on disk before xxd opens the file.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
  }
  int status = -1;
  // Plain output breaks after 30 bytes per line and only trailing newlines are removed below, so a
  // longer dump would keep a line break inside the text. The longest case here is 16 bytes.
  std::string hex =
      lumira::test::RunProgram({"xxd", "-p", "-s", std::to_string(offset), "-l", std::to_string(length), file}, &status);
  EXPECT_EQ(status, 0);
  while (!hex.empty() && (hex.back() == '\n')) hex.pop_back();
  return hex;
}

// Builds the sample song shared by the layout and round-trip tests. Tempo, markers and the
// up-to-date bit stay unset, which the layout rows rely on; a change here alters their expected
// bytes.
CFileInfo MakeSong() {
  CFileInfo record;
  record.SetType(4);
  record.SetPath("C:\\Music\\Band\\song.mp3");
  record.SetTitle("Title");
  record.SetArtist("Artist");
  record.SetAlbum("Album");
  record.SetYearNumber(2004);
  // Ten million units of 100 ns are one second, hence 1,000 ms and 44,100 samples in the record.
  record.SetLen(10000000);
  record.SetBitRate(128000.0f);
  record.SetBitRateType(1);
  record.SetLoudness(-3.5f);
  record.m_volumeLabel = "DATA";
  record.m_volumeSerial = 0x12345678;
  record.m_fileSystemName = "ext4";
  record.m_playerValue = 77;
  record.m_stateA |= (1u << 4) | CFileInfo::A11_TemporaryCopy;
  record.m_stateB |= CFileInfo::B1_Fixed | (1u << 5);
  return record;
}

TEST(PlayerFileRecord, OffsetsAndSizesAsXxdSeesThem) {
  lumira::test::TempDir dir;
  const CFileInfo song = MakeSong();
  // The 0xCC fill makes any byte the export skips visible, so the rows expecting zeros prove that
  // zeros are written.
  Record record(PlayerFileRecord::Size, 0xCC);
  ASSERT_TRUE(song.ExportPlayerRecord(record.data()));
  ASSERT_EQ(record.size(), 1328u);

  struct Case {
    int offset;
    int length;
    const char* hex;
    const char* what;
  };
  // Texts are dumped with their closing zero where the length allows. Numbers appear low byte
  // first: 44,100 is 0xAC44 and reads 44ac, and the play flags e1a00000 are 0x0000A0E1. The tempo
  // of 120.0 is a filler, since play flag bit 1 is clear.
  const Case cases[] = {
      {0, 9, "736f6e672e6d703300", "display name"},
      {260, 4, "433a5c4d", "full path starts C:\\M"},
      {520, 5, "4441544100", "volume label"},
      {552, 4, "78563412", "volume serial"},
      {556, 16, "00000000000000000000000000000000", "unused, zero"},
      {572, 5, "6578743400", "file-system name"},
      {580, 4, "04000000", "type"},
      {584, 15, "417274697374202d205469746c6500", "list title: artist - title"},
      {844, 4, "e8030000", "one second is 1,000 ms"},
      {848, 6, "5469746c6500", "tag block title"},
      {941, 5, "3230303400", "tag block year in digits"},
      {978, 2, "ffff", "genre number: none"},
      {984, 4, "000060c0", "loudness -3.5"},
      // play bits 0, 5 (not up to date), 6 (loudness), 7, 13, 15
      {988, 4, "e1a00000", "play flags"},
      {992, 8, "0000000000005e40", "tempo 120.0 when none is known"},
      {1008, 4, "433a5c4d", "physical path"},
      {1280, 4, "0000fa47", "bit rate 128000"},
      {1284, 4, "01000000", "bit-rate type"},
      {1292, 4, "00000000", "fixed disk is not removable"},
      {1296, 4, "4d000000", "player value"},
      {1300, 4, "00000000", "not a radio stream"},
      {1304, 8, "0000000000000000", "no in-marker"},
      {1312, 8, "44ac000000000000", "end position = length"},
      {1320, 8, "44ac000000000000", "one second is 44,100 samples"},
  };
  for (const Case& c : cases) EXPECT_EQ(Xxd(dir, record, c.offset, c.length), c.hex) << c.what;
}

TEST(PlayerFileRecord, RoundTrip) {
  CFileInfo song = MakeSong();
  // Both markers are whole numbers of samples, 88,200 and 220,500, so the conversion there and
  // back loses nothing. They lie past the one-second length and are still kept as given.
  song.SetInMarker(20000000);
  song.SetOutMarker(50000000);
  song.SetTempo(98.0f);
  // This clears play flag bit 5, which the import reads as up to date.
  song.MarkUpToDate(TRUE);
  Record record(PlayerFileRecord::Size);
  song.ExportPlayerRecord(record.data());

  const CFileInfo back(record.data());
  EXPECT_STREQ(back.GetPath(), "C:\\Music\\Band\\song.mp3");
  EXPECT_STREQ(back.GetDisplayName(), "song.mp3");
  EXPECT_EQ(back.GetType(), 4u);
  EXPECT_STREQ(back.GetTitle(), "Title");
  EXPECT_STREQ(back.GetArtist(), "Artist");
  EXPECT_STREQ(back.GetAlbum(), "Album");
  EXPECT_EQ(back.GetYear(), 2004);
  EXPECT_EQ(back.m_length, 10000000);
  EXPECT_EQ(back.m_inMarker, 20000000);
  EXPECT_EQ(back.m_outMarker, 50000000);
  EXPECT_FLOAT_EQ(back.m_tempo, 98.0f);
  EXPECT_TRUE(back.m_streamFlags & CStreamInfo::TempoValid);
  EXPECT_FLOAT_EQ(back.m_bitRate, 128000.0f);
  EXPECT_EQ(back.m_bitRateType, 1);
  EXPECT_FLOAT_EQ(back.m_loudness, -3.5f);
  EXPECT_STREQ(back.m_volumeLabel, "DATA");
  EXPECT_EQ(back.m_volumeSerial, 0x12345678u);
  EXPECT_STREQ(back.m_fileSystemName, "ext4");
  EXPECT_EQ(back.m_playerValue, 77);
  EXPECT_EQ(back.GetPlayFlags(), song.GetPlayFlags());
  EXPECT_TRUE(back.m_stateA & CFileInfo::A9_UpToDate) << "play flag 5 clear sets up to date";
  EXPECT_TRUE(back.m_stateB & CFileInfo::B1_Fixed);

  Record again(PlayerFileRecord::Size);
  back.ExportPlayerRecord(again.data());
  // Comparing whole records also covers fields without a check of their own above. Both buffers
  // start zeroed, so a byte the export leaves alone cannot cause a difference.
  EXPECT_EQ(again, record) << "export, import and export again gives the same bytes";
}

TEST(PlayerFileRecord, EdgeCases) {
  Record record(PlayerFileRecord::Size);

  CFileInfo plain;
  plain.SetType(3);
  plain.SetPath("C:\\a\\take one.wav");
  plain.ExportPlayerRecord(record.data());
  // Offset 584 is the list title; with neither artist nor title it falls back to the file name
  // without its extension.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record[584])), "take one") << "no title: file title";
  const CFileInfo noTempo(record.data());
  // The exported record carries 120.0 as tempo, but the import goes by the flag bit and leaves the
  // tempo unset.
  EXPECT_FALSE(noTempo.m_streamFlags & CStreamInfo::TempoValid);
  EXPECT_FALSE(noTempo.m_streamFlags & CStreamInfo::OutMarkerValid) << "end position 0 is no out-marker";

  CFileInfo radio;
  radio.SetType(35);
  radio.SetPath("http://radio.example/stream");
  // With every state bit set, zero play flags can come only from the radio type.
  radio.m_stateA = 0xFFFF;
  radio.ExportPlayerRecord(record.data());
  EXPECT_EQ(record[1300], 1);
  EXPECT_EQ(record[988] | record[989] | record[990] | record[991], 0) << "radio streams carry no play flags";

  CFileInfo entry;
  entry.SetType(27);
  // This bit marks the path as an entry inside a container file, here inner.jpg within pack.zip.
  entry.m_stateA |= CFileInfo::A14_InContainer;
  entry.SetPath("C:\\a\\pack.zip\\inner.jpg");
  entry.ExportPlayerRecord(record.data());
  // The physical path at 1008 stops at the container, the file that exists on disk, while the full
  // path at 260 keeps the entry name. Import restores the full one.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record[1008])), "C:\\a\\pack.zip");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record[260])), "C:\\a\\pack.zip\\inner.jpg");
  const CFileInfo back(record.data());
  EXPECT_STREQ(back.GetPath(), "C:\\a\\pack.zip\\inner.jpg");

  // A null record is accepted and gives an empty file record. The cast selects the constructor
  // that takes record bytes.
  const CFileInfo cleared(static_cast<const BYTE*>(nullptr));
  EXPECT_STREQ(cleared.GetPath(), "");
  EXPECT_EQ(cleared.GetType(), 0u);
}

TEST(PlayerFileRecord, SampleCountsFromOutsideNeverOverflow) {
  // Play lists and the clipboard hand in any 64-bit count of samples.
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  // Length is samples x 100,000 / 441. For 100,000,000,000,000 samples the product is 1e19, above
  // the 64-bit maximum of about 9.2e18, yet the quotient fits, so a plain 64-bit multiplication
  // would go wrong. At the extremes even the result is too large and is held at the limit of the
  // same sign.
  const struct {
    int64_t samples;
    INT64 length;
    const char* what;
  } cases[] = {
      {44100, 10000000, "one second"},
      {100000000000000, 22675736961451247, "past the 64-bit range of samples x 100,000"},
      {kMax, kMax, "the largest count stops at the largest length"},
      {kMin, kMin, "the smallest count stops at the smallest length"},
  };
  for (const auto& c : cases) {
    Record record(PlayerFileRecord::Size, 0);
    // Writes the count low byte first. The unsigned cast keeps the shifts well defined for the
    // negative count.
    for (int i = 0; i < 8; ++i)
      record[PlayerFileRecord::LengthSamples + i] = static_cast<BYTE>(static_cast<uint64_t>(c.samples) >> (8 * i));
    const CFileInfo back(record.data());
    EXPECT_EQ(back.m_length, c.length) << c.what;
  }
}

TEST(PlayerFileRecord, TextsAreCutBetweenCharacters) {
  // "\xC3\xA9" is one character of two bytes, "\xE2\x82\xAC" one of three.
  const std::string a29(29, 'a');
  const std::string a258(258, 'a');
  // A title has room for 30 bytes plus the closing zero: 29 letters and a two-byte character make
  // 31, so the whole character is dropped, while 28 letters and the same character fit. The path
  // field takes 259 bytes; 258 plus a three-byte character is 261, so the text ends at 258.
  const struct {
    std::string text;
    bool path;  // title otherwise
    int offset;
    std::string stored;
    const char* what;
  } cases[] = {
      {a29 + "\xC3\xA9", false, PlayerFileRecord::TagBlock, a29, "a title that ends in half a character"},
      {a29.substr(1) + "\xC3\xA9", false, PlayerFileRecord::TagBlock, a29.substr(1) + "\xC3\xA9", "one that fits"},
      {"C:\\" + a258.substr(3) + "\xE2\x82\xAC", true, PlayerFileRecord::FullPath, "C:\\" + a258.substr(3),
       "a path that ends in part of a character"},
  };
  for (const auto& c : cases) {
    CFileInfo info;
    info.SetType(4);
    if (c.path) info.SetPath(c.text.c_str());
    else info.SetTitle(c.text.c_str());
    Record record(PlayerFileRecord::Size);
    ASSERT_TRUE(info.ExportPlayerRecord(record.data()));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record[c.offset])), c.stored) << c.what;
  }
}

// Genre numbers are those of the audio list in the player record, and of
// the record's own list in the tag block of the video-disc lists.
TEST(PlayerFileRecord, GenresTravelAsTheirNumbers) {
  // Adds the genre to the list for type 6, which is separate from the audio list; its number there
  // is not fixed, so the table uses the returned one.
  const int videoGenre = AddGenre("Home movies", 6);
  ASSERT_GE(videoGenre, 0);
  const struct {
    const char* what;
    DWORD type;
    const char* genre;  // null: none set
    int exported;
    int tagBlock;
    const char* imported;
  } rows[] = {
      {"a standard genre", 4, "Rock", 17, 17, "Rock"},
      {"matched whole, not by its start", 4, "Rock & Roll", 78, 78, "Rock & Roll"},
      {"unknown text", 4, "Space polka", 0xFFFF, 0xFFFF, ""},
      {"no genre", 4, nullptr, 0xFFFF, 0xFFFF, ""},
      {"a video genre: audio list in the record, own list in the block", 6, "Home movies", 0xFFFF, videoGenre, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    CFileInfo info;
    info.SetType(row.type);
    info.SetPath("C:\\Music\\song.mp3");
    if (row.genre) info.SetGenre(row.genre);
    Record record(PlayerFileRecord::Size);
    ASSERT_TRUE(info.ExportPlayerRecord(record.data()));
    const int at = PlayerFileRecord::TagBlock + CContentInfo::TagBlockGenre;
    // The genre is a 16-bit number, low byte first; 0xFFFF stands for none. The shift binds
    // tighter than the bitwise or, so the high byte is moved before the two are joined.
    EXPECT_EQ(record[at] | record[at + 1] << 8, row.exported);
    BYTE block[CContentInfo::TagBlockSize] = {};
    info.GetTagBlock(block);
    // Asked directly for its tag block, the file record numbers the genre in its own type's list,
    // so the video genre appears here though the exported record has none.
    EXPECT_EQ(block[CContentInfo::TagBlockGenre] | block[CContentInfo::TagBlockGenre + 1] << 8, row.tagBlock);
    CFileInfo back(record.data());
    // Import sees just the number, so a genre missing from the audio list comes back as empty
    // text.
    EXPECT_EQ(std::string(back.GetGenre()), row.imported);
  }
}

// An entry on a mapped network drive names the drive's share.
TEST(PlayerFileRecord, AnEntryOnANetworkDriveNamesItsShare) {
  lumira::test::FakeMachine machine;
  // The share becomes drive D: of the fake machine, which has to be in place before the export
  // looks up the drive.
  machine.Mount({}, {"//nas/photos"});
  for (const char* path : {"D:\\a.mp3", "C:\\a.mp3"}) {
    CFileInfo info;
    info.SetType(4);
    info.SetPath(path);
    Record record(PlayerFileRecord::Size);
    ASSERT_TRUE(info.ExportPlayerRecord(record.data()));
    CFileInfo back(record.data());
    // The share name must travel inside the record, as it is read from the imported copy. The path
    // on C: is the counter-case, where the text stays empty.
    EXPECT_STREQ(back.m_driveText, path[0] == 'D' ? "\\\\nas\\photos" : "") << path;
  }
}

}  // namespace
