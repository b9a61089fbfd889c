/*
 * Checks the blocks the program puts at the end of an MP3: an optional QVKR info block, a QVKX
 * trailer of 128 bytes and an ID3 version 1 tag of 128 bytes, in that order. The first tests
 * inspect single blocks in memory, later ones write them to files, replace them and read them
 * back. WaveWithChunks builds wave files whose qvkc chunk is the source of the info block. The
 * tests at the end make songs with FFmpeg and read them through CTavikQZ, to compare with what
 * other tools see.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <fstream>
#include <iterator>
#include <vector>

#include "files/manager/CTavikQZ.h"
#include "files/manager/Mp3TrailerTags.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/ini/CRVIniFileIO.h"
#include "foundation/paths/CTessoPath.h"
#include "platform/base/LittleEndian.h"
#include "platform/files/PathConversion.h"
#include "tests/files/support/Record.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::Record;

// Reads a fixed-width text field up to its first zero. A field filled to the last byte has no
// zero, which is why strnlen is bounded by size.
std::string Field(const unsigned char* block, int at, int size) {
  return std::string(reinterpret_cast<const char*>(block + at),
                     strnlen(reinterpret_cast<const char*>(block + at), static_cast<size_t>(size)));
}

// Takes a Linux path, as TempDir gives it, and converts it because ReadFile expects the drive
// form.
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
  // Exactly 30 characters fill the field without a closing zero; the byte after it (97 + 30 = 127)
  // is the genre and must not be touched.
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
  // The buffer still holds the tag of the first record, so 255 must be written outright and not
  // left over from a cleared buffer.
  BuildId3v1Tag(*bare.get(), tag);
  EXPECT_EQ(tag[127], 255) << "a record without genre is unknown to every player, not \"Dance\"";
}

TEST(Mp3TrailerTags, TheTrailerHoldsLengthsTempoAndPositionsInSamples) {
  Record record;
  // Times are in units of 100 ns: 50000000 is 5 s, and at 44100 samples per second that makes
  // 220500 samples.
  record->SetLen(50000000);  // five seconds
  record->SetStreamStart(10000000);
  record->SetStreamEnd(40000000);
  unsigned char trailer[128];
  BuildMp3Trailer(*record.get(), trailer);
  EXPECT_EQ(Field(trailer, 0, 4), "QVKX");
  uint64_t total = 0;
  // The 7 makes sure that the 0 expected below was really read from the trailer.
  uint32_t start = 0, end = 0, total32 = 0, infoBlock = 7;
  le::Get(trailer, 128, 4, total);
  le::Get(trailer, 128, 20, start);
  le::Get(trailer, 128, 24, end);
  le::Get(trailer, 128, 28, total32);
  le::Get(trailer, 128, 36, infoBlock);
  EXPECT_EQ(total, 220500u);
  EXPECT_EQ(total32, 220500u);
  // Start and end are stored as samples times four: 1 s gives 44100 * 4 = 176400, and 4 s gives
  // 176400 * 4 = 705600. The total lengths are plain samples.
  EXPECT_EQ(start, 44100u * 4);
  EXPECT_EQ(end, 176400u * 4);
  EXPECT_EQ(infoBlock, 0u);
  double tempo = 0;
  // The tempo is a double at offset 12 of a byte array; copying it avoids an access through a
  // pointer that may not be aligned.
  std::memcpy(&tempo, trailer + 12, sizeof tempo);
  EXPECT_EQ(tempo, 120.0) << "a record without tempo";
  // The bytes behind the last field must be zero, so nothing left in the buffer reaches the file.
  for (int i = 40; i < 128; ++i) ASSERT_EQ(trailer[i], 0) << i;
}

TEST(Mp3TrailerTags, OldBlocksAreReplacedWhereTheyStand) {
  lumira::test::TempDir dir;
  const std::string audio(1000, 'a');
  const std::string trailer = "QVKX" + std::string(124, 'q');
  const std::string tag = "TAG" + std::string(125, 't');
  // Each tail is what an earlier write may have left behind the 1000 bytes of audio. Texts with
  // zero bytes are built with an explicit length, as a plain literal would end at the first zero.
  // In the info block case the length 0x7c is 124; the trailer announces 0x84, or 132 bytes, at
  // offset 36 (4 + 32), which is 4 bytes of name, 4 of length and 124 of data.
  struct Case {
    const char* what;
    std::string tail;
    size_t keptTail;  // bytes of the old tail that stay
  } cases[] = {
      {"a bare file", "", 0},
      {"an old ID3 tag", tag, 0},
      {"an old trailer and tag", trailer + tag, 0},
      {"a trailer alone at the end", trailer, 0},
      {"an info block, trailer and tag",
       "QVKR" + std::string("\x7c\0\0\0", 4) + std::string(124, 'i') + "QVKX" + std::string(32, 'q') +
           std::string("\x84\0\0\0", 4) + std::string(88, '\0') + tag,
       0},
      {"a 132-byte block the trailer does not announce stays", "QVKR" + std::string(128, 'i') + trailer, 132},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The file is written anew for each row, so no row sees the blocks of the one before.
    const std::string linux = dir.write("song.mp3", audio + c.tail);
    Record record;
    record->SetPath(platform::ToDrivePath(linux).c_str());
    record->SetTitle("New");
    ASSERT_EQ(WriteMp3TrailerTags(record.get()), 1);
    const std::string written = Contents(linux);
    // After a write the file holds the audio, any kept tail, a trailer and a tag. In the last row
    // that is 1000 + 132 + 256 = 1388, because the trailer there has other bytes at offset 36 and
    // the block before it counts as audio.
    ASSERT_EQ(written.size(), 1000 + c.keptTail + 256);
    EXPECT_EQ(written.substr(0, 1000 + c.keptTail), (audio + c.tail).substr(0, 1000 + c.keptTail));
    EXPECT_EQ(written.substr(1000 + c.keptTail, 4), "QVKX");
    EXPECT_EQ(written.substr(written.size() - 128, 6), std::string("TAGNew"));
  }
  // Empty texts and no genre: the trailer alone.
  const std::string linux = dir.write("bare.mp3", audio);
  Record bare;
  bare->SetPath(platform::ToDrivePath(linux).c_str());
  // Without a tag the file grows by the trailer alone: 1000 + 128 = 1128. The second write must
  // find that trailer although no tag follows it.
  ASSERT_EQ(WriteMp3TrailerTags(bare.get()), 1);
  EXPECT_EQ(Contents(linux).size(), 1128u);
  ASSERT_EQ(WriteMp3TrailerTags(bare.get()), 1);
  EXPECT_EQ(Contents(linux).size(), 1128u) << "a trailer alone at the end is written over";
}

// Builds a RIFF wave file in memory with one qvkc chunk per entry, between the format and the data
// chunk. The format bytes are mere filler, so the result suits chunk readers, not players.
std::string WaveWithChunks(const std::vector<std::string>& infoChunks) {
  std::string body = "WAVE";
  auto chunk = [&body](const char* id, const std::string& data) {
    body += id;
    const uint32_t size = static_cast<uint32_t>(data.size());
    // RIFF sizes are little-endian, so the lowest byte goes first.
    for (int i = 0; i < 4; ++i) body += static_cast<char>(size >> (8 * i));
    body += data;
    // A chunk of odd length is followed by a pad byte that its size does not count. "short" has 5
    // bytes and takes 6; without the pad the next chunk would be looked for one byte too early.
    if (data.size() & 1) body += '\0';
  };
  chunk("fmt ", std::string(16, '\1'));
  for (const std::string& info : infoChunks) chunk("qvkc", info);
  chunk("data", std::string(40, '\0'));
  std::string file = "RIFF";
  // The outer size covers all that follows it, "WAVE" included, and so can be taken only when the
  // body is complete.
  const uint32_t size = static_cast<uint32_t>(body.size());
  for (int i = 0; i < 4; ++i) file += static_cast<char>(size >> (8 * i));
  return file + body;
}

TEST(Mp3TrailerTags, TheInfoChunkOfTheWaveFileIsRead) {
  lumira::test::TempDir dir;
  const std::string full(124, 'x'), longer(200, 'y');
  // The result is the number of bytes taken, at most 124. In the cut file the chunk data starts at
  // 12 + 24 + 8 = 44 (form header, format chunk, chunk header), so 60 bytes leave 16 of it.
  const struct {
    const char* what;
    std::string file;
    int result;
    char first;
  } rows[] = {
      {"one chunk", WaveWithChunks({full}), 124, 'x'},
      {"a longer chunk gives its first 124 bytes", WaveWithChunks({longer}), 124, 'y'},
      {"the later chunk wins", WaveWithChunks({full, "short"}), 5, 's'},
      {"none", WaveWithChunks({}), 0, 0},
      {"no RIFF form", "not a wave file at all", 0, 0},
      {"a chunk cut short gives what is there", WaveWithChunks({full}).substr(0, 60), 16, 'x'},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Cleared for each row, so that a file without the chunk shows 0 as its first byte.
    unsigned char buffer[124] = {};
    const std::string path = platform::ToDrivePath(dir.write("in.wav", row.file));
    EXPECT_EQ(ReadWaveInfoChunk(path.c_str(), buffer), row.result);
    EXPECT_EQ(static_cast<char>(buffer[0]), row.first);
  }
  unsigned char buffer[124];
  // A null path or a file that cannot be opened gives -1, which keeps it apart from the 0 of a
  // readable file without the chunk.
  EXPECT_EQ(ReadWaveInfoChunk(nullptr, buffer), -1);
  EXPECT_EQ(ReadWaveInfoChunk(platform::ToDrivePath(dir.file("missing.wav")).c_str(), buffer), -1);
}

TEST(Mp3TrailerTags, TheInfoBlockGoesBeforeTheTrailerAndIsReplacedWithIt) {
  lumira::test::TempDir dir;
  const std::string wave = platform::ToDrivePath(dir.write("source.wav", WaveWithChunks({std::string(124, 'w')})));
  const std::string shortWave = platform::ToDrivePath(dir.write("short.wav", WaveWithChunks({"short"})));
  const std::string linux = dir.write("song.mp3", std::string(1000, 'a'));
  Record record;
  record->SetPath(platform::ToDrivePath(linux).c_str());
  record->SetTitle("T");
  // The second pass meets the blocks of the first and must replace them: the size stays at 1000 +
  // 132 + 256 = 1388.
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_EQ(WriteMp3TrailerTags(record.get(), wave.c_str()), 1);
    const std::string written = Contents(linux);
    ASSERT_EQ(written.size(), 1000u + 132 + 256) << "pass " << pass;
    EXPECT_EQ(written.substr(1000, 8), std::string("QVKR\x7c\0\0\0", 8));
    EXPECT_EQ(written.substr(1008, 124), std::string(124, 'w'));
    uint32_t announced = 0;
    // The trailer follows the info block at 1000 + 132 = 1132. Its field at offset 36 tells a
    // later write how far back the block reaches.
    le::Get(reinterpret_cast<const uint8_t*>(written.data()) + 1132, 128, 36, announced);
    EXPECT_EQ(announced, 132u);
  }
  // The chunk has 5 bytes instead of 124, so no block is written, yet the old one still goes: 1000
  // + 256 = 1256.
  ASSERT_EQ(WriteMp3TrailerTags(record.get(), shortWave.c_str()), 1);
  EXPECT_EQ(Contents(linux).size(), 1256u) << "an info chunk of another size gives no block";
}

// The genre is taken as one byte: 256 + 8 is read as 8. Numbers from 126 up to 255 have no name
// and give null.
TEST(Mp3TrailerTags, GenreNumbersAreNamedUpTo125) {
  const struct {
    int genre;
    const char* name;
  } rows[] = {{0, "Blues"}, {8, "Jazz"}, {125, "Dance Hall"}, {126, nullptr}, {255, nullptr}, {256 + 8, "Jazz"}};
  for (const auto& row : rows) {
    const char* name = GetId3v1GenreName(row.genre);
    if (!row.name)
      EXPECT_EQ(name, nullptr) << row.genre;
    else
      EXPECT_STREQ(name, row.name) << row.genre;
  }
}

TEST(Mp3TrailerTags, LockedRecordsAreLeftAlone) {
  lumira::test::TempDir dir;
  const std::string linux = dir.write("song.mp3", std::string(1000, 'a'));
  // Either bit alone is enough to refuse the write, which then returns 0 and leaves the file at
  // its old size.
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

  // A trailer with 5000 in its first length field and 0 in the 32-bit field at offset 28. The
  // first field then counts milliseconds: 5000 * 10000 = 50000000 units of 100 ns, the length
  // expected below. As samples it would be only about a tenth of a second.
  std::string trailer5000 = "QVKX" + std::string(124, '\0');
  trailer5000[4] = static_cast<char>(5000 & 0xFF);
  trailer5000[5] = static_cast<char>(5000 >> 8);
  // 3 + 7 + 118 = 128 bytes. The title has a Latin-1 letter and closing spaces; it must come back
  // as UTF-8 with the spaces removed.
  std::string latin = "TAG" + std::string("Caf\xE9   ") + std::string(118, '\0');
  // 255 in the last byte means no genre, so the record's genre stays empty.
  latin[127] = static_cast<char>(0xFF);
  // The result tells whether a tag was found, not whether anything was read: the second row
  // returns 0 and still sets the length from its trailer.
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
    // The first row names a file written above by the program; the other rows carry the full path
    // that dir.write returned.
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
  // The tolerance of 1000 units is 0.1 ms, a little over four samples at 44100 per second.
  EXPECT_NEAR(static_cast<double>(ours->m_leadTime), 2e7, 1e3);
}

// Other players keep reading a file the program tagged: the ID3 version 1
// tag stands at the very end, the decoder finds no broken frame, and
// tagging again does not grow the file.
TEST(Mp3TrailerTags, ATaggedMp3StaysValidForOtherPlayers) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("id3v2"), "id3v2");
  lumira::test::TempDir dir;
  const std::string linux = dir.file("f.mp3");
  int code = -1;
  lumira::test::RunProgram(
      {"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "sine=duration=3", "-c:a", "libmp3lame", linux},
      &code);
  ASSERT_EQ(code, 0);
  // The decoded samples of the untouched file are the yardstick for the comparison after tagging.
  const std::string untagged = lumira::test::RunProgram({"ffmpeg", "-v", "quiet", "-i", linux, "-f", "s16le", "-"});
  ASSERT_FALSE(untagged.empty());
  Record record;
  record->SetType(FileTypeMp3);
  record->SetPath(platform::ToDrivePath(linux).c_str());
  record->SetTitle("Morning");
  record->SetArtist("Ann");
  record->SetAlbum("Sines");
  record->SetYearNumber(2024);
  record->SetLen(3 * 10000000LL);
  ASSERT_EQ(WriteMp3TrailerTags(record.get()), 1);
  const std::string first = Contents(linux);
  ASSERT_GE(first.size(), 256u);
  // The trailer starts 256 bytes before the end, ahead of the 128-byte tag that other players look
  // for there.
  EXPECT_EQ(first.substr(first.size() - 256, 4), "QVKX");
  EXPECT_EQ(static_cast<unsigned char>(first.back()), 255) << "no genre";

  // An independent tool lists the tag, so a mistake shared by the program's writer and reader
  // would still show.
  const std::string listed = lumira::test::RunProgram({"id3v2", "-l", linux});
  for (const char* text : {"Morning", "Ann", "Sines", "2024"}) EXPECT_NE(listed.find(text), std::string::npos) << text;
  // The decoder takes every frame as before; the trailer itself, which
  // starts with no frame header, is skipped (ffmpeg names it on its error
  // level, as it names any such block).
  const std::string decoded =
      lumira::test::RunProgram({"ffmpeg", "-v", "quiet", "-i", linux, "-f", "s16le", "-"}, &code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(decoded.size(), untagged.size());
  EXPECT_EQ(decoded, untagged);

  record->SetTitle("Evening");
  ASSERT_EQ(WriteMp3TrailerTags(record.get()), 1);
  // The blocks have fixed sizes, so another title changes bytes but not the length, provided the
  // old blocks are found.
  EXPECT_EQ(Contents(linux).size(), first.size()) << "a second write keeps the length";
  Record read;
  read->SetType(FileTypeMp3);
  read->SetPath(platform::ToDrivePath(linux).c_str());
  EXPECT_EQ(ReadMp3TrailerTags(read.get()), 1);
  EXPECT_STREQ(read->GetTitle(), "Evening");
  EXPECT_STREQ(read->GetArtist(), "Ann");
  EXPECT_STREQ(read->GetAlbum(), "Sines");
  EXPECT_EQ(read->GetYear(), 2024);
  EXPECT_STREQ(read->GetGenre(), "");
  EXPECT_EQ(read->m_length, 3 * 10000000LL);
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
  // The tone lasts 2 s, so the 7 s expected below can only come from the trailer and not from the
  // audio.
  written->SetLen(7 * 10000000LL);
  written->SetLeadTime(10000000);
  ASSERT_EQ(WriteMp3TrailerTags(written.get()), 1);

  Record read;
  ASSERT_EQ(GetTavikQZ()->ReadFileInfoFromDisk(CTessoPath(platform::ToDrivePath(linux).c_str()), read.get(), 0, nullptr,
                                               nullptr),
            1);
  EXPECT_NEAR(static_cast<double>(read->GetLengthMs()), 7000, 1);
  EXPECT_NEAR(static_cast<double>(read->m_leadTime), 1e7, 1e3);
}

// The record keeps bytes per second; what a user reads is kilobits per
// second, as ffprobe gives them.
TEST(Mp3TrailerTags, TheBitRateReadsAsFfprobeGivesIt) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffprobe"), "ffprobe");
  lumira::test::TempDir dir;
  const std::string linux = dir.file("cbr.mp3");
  int code = -1;
  lumira::test::RunProgram({"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "sine=frequency=440:duration=4",
                            "-c:a", "libmp3lame", "-b:a", "128k", linux},
                           &code);
  ASSERT_EQ(code, 0);
  const std::string probed = lumira::test::RunProgram(
      {"ffprobe", "-v", "error", "-show_entries", "format=bit_rate", "-of", "default=nw=1:nk=1", linux}, &code);
  ASSERT_EQ(code, 0);
  // ffprobe gives bits per second; divided by 1000 this compares with GetKilobitRate.
  const double expected = std::stod(probed) / 1000.0;
  Record read;
  ASSERT_EQ(GetTavikQZ()->ReadFileInfoFromDisk(CTessoPath(platform::ToDrivePath(linux).c_str()), read.get(), 0, nullptr,
                                               nullptr),
            1);
  // Five percent of 128 is 6.4, which leaves room for small differences in how the rate is worked
  // out but not for a mix-up of bits and bytes.
  EXPECT_NEAR(read->GetKilobitRate(), expected, expected * 0.05) << "ffprobe: " << probed;
}

// An MP3's version 1 tag fills what its version 2 tag leaves open; where
// both hold a field, version 2 stands.
TEST(SongTags, AnMp3sVersionOneTagFillsWhatVersionTwoLeavesOpen) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  lumira::test::TempDir dir;
  const std::string linux = dir.file("both.mp3");
  int code = -1;
  // The version 2 tag gets only title and date. These two fields overlap with the tag added below,
  // while artist, album, track and genre are left open.
  lumira::test::RunProgram({"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "sine=duration=1", "-metadata",
                            "title=Zweites Lied", "-metadata", "date=2021", "-c:a", "libmp3lame", "-id3v2_version", "3",
                            linux},
                           &code);
  ASSERT_EQ(code, 0);
  // A version 1.1 tag of other values written after it: title, artist,
  // album, year, comment, a zero, the track and the genre (Latin-1).
  std::string v1 = "TAG";
  // Pads a text with zeros to its field width. The text must not be longer than size, as the
  // unsigned subtraction would wrap.
  const auto field = [&](const std::string& text, size_t size) { v1 += text + std::string(size - text.size(), '\0'); };
  field("Old title", 30);
  field("J\xF6rg", 30);
  field("Lieder", 30);
  field("1999", 4);
  // Version 1.1 shortens the comment to 28 bytes; the zero after it marks the next byte as a track
  // number. The sum is 3 + 90 + 4 + 28 + 3 = 128 bytes.
  field("", 28);
  v1 += '\0';
  v1 += '\x07';
  v1 += '\x11';  // 17: Rock
  {
    // Appends, since the tag must be the last 128 bytes. The block closes the stream, so the bytes
    // are in the file before it is read.
    std::ofstream out(linux, std::ios::binary | std::ios::app);
    out << v1;
  }
  Record read;
  ASSERT_EQ(GetTavikQZ()->ReadFileInfoFromDisk(CTessoPath(platform::ToDrivePath(linux).c_str()), read.get(), 0,
                                               nullptr, nullptr),
            1);
  EXPECT_STREQ(read->GetTitle(), "Zweites Lied");
  EXPECT_EQ(read->GetYear(), 2021);
  // The Latin-1 byte F6 must arrive as the UTF-8 pair C3 B6.
  EXPECT_STREQ(read->GetArtist(), "J\xC3\xB6rg");
  EXPECT_STREQ(read->GetAlbum(), "Lieder");
  EXPECT_EQ(read->GetTrackNumber(), 7);
  EXPECT_STREQ(read->GetGenre(), "Rock");
}

// Songs of other formats keep their tags where FFmpeg reads them: Vorbis
// comments on the Ogg stream, FLAC's, MP4's atoms.
TEST(SongTags, OtherFormatsGiveTheirTagsToTheRecord) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  lumira::test::TempDir dir;
  // Each row adds its codec options to one common command, and every song must yield the same tag
  // values.
  const struct {
    const char* name;
    std::vector<std::string> output;
  } songs[] = {
      {"zwei.ogg", {"-c:a", "libvorbis"}},
      {"zwei.flac", {"-c:a", "flac"}},
      {"zwei.m4a", {"-c:a", "aac"}},
      {"zwei.wma", {"-c:a", "wmav2"}},  // ASF attributes
      {"zwei.wv", {"-c:a", "wavpack"}},  // an APEv2 tag
      // FFmpeg writes version 1 only beside version 2: the test takes the
      // version 2 tag away.
      {"v1-only.mp3", {"-c:a", "libmp3lame", "-id3v2_version", "3", "-write_id3v1", "true"}},
  };
  for (const auto& song : songs) {
    SCOPED_TRACE(song.name);
    const std::string linux = dir.file(song.name);
    int code = -1;
    std::vector<std::string> command = {"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "sine=duration=1",
                                        "-metadata", "title=Zweites Lied", "-metadata", "artist=Ann", "-metadata",
                                        "album=Lieder", "-metadata", "date=2019", "-metadata", "track=3/9"};
    // The options must stand before the file name, as FFmpeg applies them to the output that
    // follows.
    command.insert(command.end(), song.output.begin(), song.output.end());
    command.push_back(linux);
    lumira::test::RunProgram(command, &code);
    ASSERT_EQ(code, 0);
    // The name is turned into a string first, as comparing two char pointers would compare
    // addresses.
    if (std::string(song.name) == "v1-only.mp3") {
      std::string bytes;
      {
        std::ifstream in(linux, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
      }
      ASSERT_EQ(bytes.substr(0, 3), "ID3");
      // The version 2 header takes 10 bytes, and bytes 6 to 9 give the size of the rest with 7
      // bits each, highest first (shifts 21, 14, 7, 0). Bytes 0, 0, 2, 1 would mean 2 * 128 + 1 =
      // 257, so 267 bytes would be cut off.
      size_t size = 10;
      for (int i = 6; i < 10; ++i) size += static_cast<size_t>(static_cast<unsigned char>(bytes[i]) & 0x7F) << (7 * (9 - i));
      std::ofstream(linux, std::ios::binary | std::ios::trunc) << bytes.substr(size);
      // Makes sure FFmpeg did write a version 1 tag; otherwise the checks below would fail for
      // want of a tag and not through the reader.
      ASSERT_EQ(bytes.substr(bytes.size() - 128, 3), "TAG");
    }
    Record read;
    ASSERT_EQ(GetTavikQZ()->ReadFileInfoFromDisk(CTessoPath(platform::ToDrivePath(linux).c_str()), read.get(), 0,
                                                 nullptr, nullptr),
              1);
    EXPECT_STREQ(read->GetTitle(), "Zweites Lied");
    EXPECT_STREQ(read->GetArtist(), "Ann");
    EXPECT_STREQ(read->GetAlbum(), "Lieder");
    EXPECT_EQ(read->GetYear(), 2019);
    // The tag says "3/9", track and total; only the part before the slash is the track number.
    EXPECT_EQ(read->GetTrackNumber(), 3);
  }
}

}  // namespace
