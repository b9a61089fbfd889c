// The Ogg Vorbis reader on files made by FFmpeg: lengths, PCM as FFmpeg
// decodes it, reads at a position equal to the slice of a whole read, the
// comments mapped onto the record, and files that are not Ogg Vorbis.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "audio/files/CACMFileReader.h"
#include "audio/files/COggVorbisFile.h"
#include "files/model/CFileInfo.h"
#include "platform/files/PathConversion.h"
#include "platform/media/Acm.h"
#include "tests/audio/files/NormalisedPcm.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::RunProgram;
using lumira::test::TempDir;

// A 440 Hz tone of `seconds` encoded by FFmpeg, with `tags` (key=value) as
// Vorbis comments.
std::string MakeOgg(const TempDir& dir, const std::string& name, int channels, int seconds,
                    const std::vector<std::string>& tags = {}) {
  const std::string path = dir.file(name);
  std::vector<std::string> command = {"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
                                      "sine=frequency=440:sample_rate=44100:duration=" + std::to_string(seconds),
                                      "-ac", std::to_string(channels), "-c:a", "libvorbis", "-q:a", "4"};
  // FFmpeg applies options to the next file named on the command line, so every -metadata pair has
  // to go in before the output path is appended.
  for (const std::string& tag : tags) command.insert(command.end(), {"-metadata", tag});
  command.push_back(path);
  // Starts as a failure, so the path is returned only once RunProgram has stored an exit code of
  // 0. Otherwise the caller gets an empty string.
  int code = -1;
  RunProgram(command, &code);
  return code == 0 ? path : std::string();
}


TEST(COggVorbisFile, LengthAndFormatOfTheStream) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  TempDir dir;
  for (int channels : {1, 2}) {
    // Both passes use the same name. FFmpeg's -y overwrites the mono file with the stereo one, and
    // the reader of the first pass is destroyed before that happens.
    const std::string path = platform::ToDrivePath(MakeOgg(dir, "one.ogg", channels, 1));
    COggVorbisFile file(path.c_str());
    ASSERT_EQ(file.Open(nullptr, 0, 0), 0);
    EXPECT_EQ(file.GetKind(), CQZFile::kOggVorbis);
    // The length is in bytes of decoded 16-bit PCM, not of the file. One second is 44100 frames of
    // 2 bytes per channel: 88200 for mono and 176400 for stereo.
    EXPECT_EQ(file.GetLength(), 44100u * 2 * channels) << channels;
    EXPECT_EQ(file.GetFormat()->nChannels, channels);
    EXPECT_EQ(file.GetFormat()->nBlockAlign, 2 * channels);
    // The block size is 4 for mono as well, although a mono frame (nBlockAlign) has only 2 bytes.
    EXPECT_EQ(file.GetBlockSize(), 4u);
    file.Close();
    // A second Close must be harmless, and a closed file reports no length.
    file.Close();
    EXPECT_EQ(file.GetLength(), 0u);
  }
}

// Goes through CACMFileReader instead of the Ogg reader itself, so the samples compared are
// interleaved 16-bit stereo frames, the same layout that FfmpegPcm returns.
TEST(COggVorbisFile, DecodesAsFfmpegAndSeeksExactly) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  TempDir dir;
  const std::string linuxPath = MakeOgg(dir, "long.ogg", 2, 30);
  const std::string path = platform::ToDrivePath(linuxPath);
  CACMFileReader whole;
  ASSERT_EQ(whole.Open(0, path.c_str(), nullptr, nullptr, nullptr, 0), 0);
  ASSERT_EQ(whole.GetReader()->GetKind(), CQZFile::kOggVorbis);
  // A pure tone packs into a few kbit/s; FFmpeg's own figure counts the headers too.
  EXPECT_GT(whole.GetBitRate(), 1000.0);
  // 4999 does not divide the 1323000 frames of 30 seconds: 264 full reads leave a last one of 3264
  // frames, so reads start at ever-changing offsets.
  const std::vector<int16_t> all = lumira::test::ReadAllFrames(whole, 4999);
  const std::vector<int16_t> expected = lumira::test::FfmpegPcm(linuxPath, 2);
  // Has to stop the test on a mismatch, because the loop below indexes both vectors by the size of
  // the first.
  ASSERT_EQ(all.size(), expected.size());
  int worst = 0;
  // The int16_t operands are promoted to int, so even a difference of 65535 does not overflow. One
  // step of deviation is tolerated because two decoders may round differently.
  for (size_t i = 0; i < all.size(); ++i) worst = std::max(worst, std::abs(all[i] - expected[i]));
  EXPECT_LE(worst, 1);

  // A fresh reader, so that its very first read is the jump to second 10 (frame 441000, sample
  // 882000 in the interleaved data). The result must equal the sequential read exactly; the
  // tolerance of 1 is only for FFmpeg's output.
  CACMFileReader seeking;
  ASSERT_EQ(seeking.Open(0, path.c_str(), nullptr, nullptr, nullptr, 0), 0);
  std::vector<int16_t> second(44100 * 2);
  ASSERT_EQ(seeking.ReadFrames(441000, 44100, second.data()), 44100);
  EXPECT_TRUE(std::equal(second.begin(), second.end(), all.begin() + 441000 * 2));
}

TEST(COggVorbisFile, CommentsMapOntoTheRecord) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  TempDir dir;
  const struct {
    const char* what;
    std::vector<std::string> tags;
    const char* title;
    const char* genre;
    int year;
    WORD track;
    // In these rows 2 goes with at least one comment taken over and 0 with none. "GENRE=200"
    // counts as none, since that number yields no name, while 17 and 0 become "Rock" and "Blues".
    DWORD source;
  } cases[] = {
      {"the five named comments",
       {"TITLE=Blue Song", "ARTIST=Ann", "ALBUM=Sea", "DATE=2004", "GENRE=17", "TRACKNUMBER=7",
        "DESCRIPTION=live"},
       "Blue Song", "Rock", 2004, 7, 2},
      {"keys in any case", {"Title=Quiet", "genre=0"}, "Quiet", "Blues", 0, CContentInfo::NoTrack, 2},
      {"a key that is only the start of TITLE", {"TI=Short", "ARTISTS=Many"}, "", "", 0, CContentInfo::NoTrack, 0},
      {"a genre by name, as taggers write it", {"GENRE=Acid Jazz", "DATE=1999"}, "", "Acid Jazz", 1999, CContentInfo::NoTrack, 2},
      {"genre 200", {"GENRE=200"}, "", "", 0, CContentInfo::NoTrack, 0},
  };
  for (const auto& c : cases) {
    const std::string path = platform::ToDrivePath(MakeOgg(dir, "tags.ogg", 1, 1, c.tags));
    COggVorbisFile file(path.c_str());
    ASSERT_EQ(file.Open(nullptr, 0, 0), 0) << c.what;
    // A new record for every row, so that no field survives from the row before.
    CFileInfo record;
    EXPECT_TRUE(file.ReadTags(&record)) << c.what;
    EXPECT_STREQ(record.GetTitle().GetString(), c.title) << c.what;
    EXPECT_EQ((record.GetTagFlags() & CContentInfo::HasTitle) != 0, *c.title != 0) << c.what;
    EXPECT_STREQ(record.GetGenre().GetString(), c.genre) << c.what;
    // Expected in every row, even where the genre text is empty. The title's flag differs: it is
    // set only when there is a title.
    EXPECT_TRUE(record.GetTagFlags() & CContentInfo::HasGenre) << c.what;
    EXPECT_EQ(record.GetYear(), c.year) << c.what;
    EXPECT_EQ(record.GetTrackNumber(), c.track) << c.what;
    EXPECT_EQ(record.m_metadataSource, c.source) << c.what;
  }
  // The table has no columns for artist and album, so they are checked on a file of their own.
  const std::string first = platform::ToDrivePath(MakeOgg(dir, "tags.ogg", 1, 1, {"TITLE=Blue Song", "ARTIST=Ann", "ALBUM=Sea"}));
  COggVorbisFile file(first.c_str());
  ASSERT_EQ(file.Open(nullptr, 0, 0), 0);
  CFileInfo record;
  ASSERT_TRUE(file.ReadTags(&record));
  EXPECT_STREQ(record.GetArtist().GetString(), "Ann");
  EXPECT_STREQ(record.GetAlbum().GetString(), "Sea");
}

TEST(COggVorbisFile, RefusesWhatIsNotOggVorbis) {
  TempDir dir;
  const struct {
    const char* what;
    // Held as std::string because the Ogg row contains NUL bytes. Its explicit length of 14 keeps
    // them, and is less than the 27 bytes of a page header's fixed part.
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"text", "just some text, not a stream"},
      {"an Ogg page head alone", std::string("OggS\0\2\0\0\0\0\0\0\0\0", 14)},
  };
  for (const auto& c : cases) {
    const std::string path = platform::ToDrivePath(dir.write("bad.ogg", c.bytes));
    COggVorbisFile file(path.c_str());
    EXPECT_EQ(file.Open(nullptr, 0, 0), CQZFile::kErrorOpen) << c.what;
    EXPECT_EQ(file.GetFormat(), nullptr) << c.what;
  }
  COggVorbisFile missing("C:\\no\\such\\file.ogg");
  EXPECT_EQ(missing.Open(nullptr, 0, 0), CQZFile::kErrorOpen);
  CFileInfo record;
  // After a failed open ReadTags reports false. An opened file without usable comments reports
  // true, as the table of tags above shows.
  EXPECT_FALSE(missing.ReadTags(&record));
}

TEST(COggVorbisFile, ReadingNeverWritesTheFile) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  TempDir dir;
  const std::string linuxPath = MakeOgg(dir, "kept.ogg", 2, 2, {"TITLE=Before"});
  const std::string before = TempDir::read(linuxPath);
  const std::string path = platform::ToDrivePath(linuxPath);
  {
    // The inner scope makes sure the reader is closed and destroyed before the bytes are compared,
    // so a write made on closing would be noticed too.
    CACMFileReader reader;
    ASSERT_EQ(reader.Open(0, path.c_str(), nullptr, nullptr, nullptr, 0), 0);
    CFileInfo record;
    ASSERT_TRUE(reader.ReadTags(&record));
    // Changes the record in memory only; neither the read nor the Close that follow may carry the
    // new title into the file.
    record.SetTitle("After");
    std::vector<int16_t> frames(2 * 1000);
    reader.ReadFrames(500, 1000, frames.data());
    reader.Close();
  }
  EXPECT_EQ(TempDir::read(linuxPath), before);
}

}  // namespace
