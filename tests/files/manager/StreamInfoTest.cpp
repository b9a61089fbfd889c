// Stream information of full reads: lengths agree with ffprobe, MPEG files
// take the finer type their streams show, damaged files become type 1, and
// play-list entries, presets and pictures get their facts.
#include "files/manager/StreamInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "tests/files/support/Record.h"
#include "files/model/MediaTypes.h"
#include "foundation/paths/CTessoPath.h"
#include "platform/files/PathConversion.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::RunProgram;
using lumira::test::TempDir;

using lumira::test::Record;

std::string Drive(const std::string& linuxPath) { return platform::ToDrivePath(linuxPath); }

// A result of 1 does not mean that the content was understood: the damaged files below return it
// too, and only their type tells.
int ReadFully(const std::string& linuxPath, Record& record) {
  return GetTavikQZ()->ReadFileInfoFromDisk(CTessoPath(Drive(linuxPath).c_str()), record.get(), 0, nullptr, nullptr);
}

// The options make ffprobe print the bare number of seconds, so a file of 4.2 s gives 4200. Output
// that is no number makes stod throw, which fails the test.
double FfprobeMs(const std::string& file) {
  return 1000 * std::stod(RunProgram({"ffprobe", "-v", "error", "-show_entries", "format=duration", "-of",
                                      "default=noprint_wrappers=1:nokey=1", file}));
}

TEST(StreamInfo, MeasuresAudioAndVideoFiles) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg") && lumira::test::HaveProgram("ffprobe"), "ffmpeg");
  TempDir dir;
  const std::vector<std::string> tone = {"-f", "lavfi", "-i", "sine=frequency=330:duration=4.2"};
  const std::vector<std::string> movie = {"-f", "lavfi", "-i", "testsrc=size=128x96:rate=25:duration=2"};
  const std::vector<std::string> talkie = {"-f", "lavfi", "-i", "testsrc=size=128x96:rate=25:duration=2",
                                           "-f", "lavfi", "-i", "sine=frequency=330:duration=2"};
  // The same .mpg extension ends in type 19, 20 or 21 depending on whether the file holds sound,
  // pictures or both. A width of 0 marks sound alone, and the height is then not checked.
  struct Case {
    const char* name;
    std::vector<std::string> input;
    DWORD type;
    DWORD width;
  } cases[] = {
      {"song.mp3", tone, 4, 0},    {"song.wma", tone, 26, 0},  {"voice.mp2", tone, 19, 0},
      {"voice.mpg", tone, 19, 0},  {"movie.mpg", movie, 20, 128}, {"talkie.mpg", talkie, 21, 128},
      {"movie.avi", movie, 6, 128},
      {"movie.mp4", movie, 37, 128}, {"movie.mkv", movie, 37, 128}, {"song.flac", tone, 38, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> command = {"ffmpeg", "-loglevel", "error", "-y"};
    command.insert(command.end(), c.input.begin(), c.input.end());
    // Codec and container are named here so that a file with sound alone still becomes an MPEG
    // stream.
    if (std::string(c.name) == "voice.mpg") command.insert(command.end(), {"-c:a", "mp2", "-f", "mpeg"});
    command.push_back(dir.file(c.name));
    int code = -1;
    RunProgram(command, &code);
    // A file that ffmpeg could not make must stop the test before it is read.
    ASSERT_EQ(code, 0);
    Record record;
    ASSERT_EQ(ReadFully(dir.file(c.name), record), 1);
    EXPECT_EQ(record->GetType(), c.type);
    const double expected = FfprobeMs(dir.file(c.name));
    // The tolerance grows with the length: about 42 ms for the 4.2 s tone and 20 ms for the 2 s
    // movies.
    EXPECT_LE(std::abs(static_cast<double>(record->GetLengthMs()) - expected), expected / 100) << "within 1%";
    EXPECT_EQ(record->m_width, c.width);
    if (c.width) {
      EXPECT_EQ(record->m_height, 96u);
    }
    EXPECT_NE(record->m_stateA & CFileInfo::A9_UpToDate, 0);
  }
}

TEST(StreamInfo, DamagedFilesAreOfNoKnownType) {
  TempDir dir;
  dir.write("empty.mp3", "");
  dir.write("words.mpg", "not a stream at all");
  for (const char* name : {"empty.mp3", "words.mpg"}) {
    SCOPED_TRACE(name);
    Record record;
    ASSERT_EQ(ReadFully(dir.file(name), record), 1);
    EXPECT_EQ(record->GetType(), FileTypeUnknown);
    // Asked directly, the stream reader reports the failure with 0, which the full read above does
    // not pass on.
    EXPECT_EQ(GetTavikQZ()->ReadStreamInfo(record.get(), 1), 0);
  }
}

TEST(StreamInfo, ValidityFollowsTheContent) {
  TempDir dir;
  dir.write("upper.snd", ".SND and sound data");
  dir.write("other.snd", "RIFF and more");
  // The length of 16 is given because the text contains zero bytes; without it the string would
  // end after the fifth byte.
  dir.write("list.plr", std::string("RIFF\x10\0\0\0MAKEdata", 16));
  dir.write("fake.alb", "plain text");
  dir.write("empty.wav", "");
  // Neither missing.wav nor Track01.cda is written. The first is invalid for that reason, while a
  // CD track passes without a file.
  struct Case {
    const char* name;
    int valid;
  } cases[] = {{"upper.snd", 1}, {"other.snd", 0}, {"list.plr", 1}, {"fake.alb", 0},
               {"empty.wav", 0}, {"missing.wav", 0}, {"Track01.cda", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Record record;
    record->SetPath(Drive(dir.file(c.name)).c_str());
    EXPECT_EQ(IsValidMediaFile(record.get()), c.valid);
  }
}

TEST(StreamInfo, VideoDiscListEntries) {
  TempDir dir;
  dir.write("disc.plv",
            "[DISK]\nName=Holiday\nArtist=Anna\nYear=2004\n"
            "[1]\nPath=?:\\MPEGAV\\AVSEQ01.DAT\nName=Beach\nLen_Frames=250\nFPS=25\n"
            "[2]\nPath=?:\\a.mpg\nLen_Samples=441000\n"
            "[3]\nPath=?:\\b.mpg\nLen_Millies=1500\n"
            "[4]\nPath=?:\\c.mpg\nLen_Frames=10\nFPS=-1\n"
            "[5]\nPath=?:\\d.mpg\nLen_Frames=10\nFPS=0\n"
            "[6]\nName=no path\n"
            "[7]\nPath=?:\\e.mpg\nLen_Samples=9223372036854775807\n"
            "[8]\nPath=?:\\f.mpg\nLen_Millies=99999999999999999999\n"
            "[9]\nPath=?:\\g.mpg\nLen_Frames=9223372036854775807\nFPS=0.000001\n");
  const std::string file = Drive(dir.file("disc.plv"));
  Record disc;
  disc->SetPath(file.c_str());
  // The tags are read while the path still names the real list; afterwards the record is moved to
  // E:, and the entries are read through `file`.
  ReadVideoCDPlayListTags(disc.get(), nullptr);
  EXPECT_STREQ(disc->GetAlbum(), "Holiday");
  EXPECT_EQ(disc->GetYear(), 2004);
  // The list as it lies on the disc in drive E:.
  disc->SetPath("E:\\disc.plv");

  struct Case {
    const char* section;
    int result;
    // In units of 100 ns. Section 1 has 250 frames at 25 a second, which is 10 s or 100000000;
    // section 2 has 441000 samples at 44100 a second, again 10 s; section 3 has 1500 ms, or
    // 15000000. A negative frame rate leaves the length unknown, whereas a rate of 0 gives a known
    // length of 0.
    LONGLONG length;  // -1: no length
  } cases[] = {{"1", 1, 100000000}, {"2", 1, 100000000}, {"3", 1, 15000000},
               {"4", 1, -1},        {"5", 1, 0},         {"6", 0, -1},
               // Lengths too long to be real stay unknown.
               {"7", 1, -1},        {"8", 1, -1},        {"9", 1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    Record entry;
    EXPECT_EQ(ReadPlayListIniEntry(file.c_str(), c.section, entry.get(), disc.get()), c.result);
    // Section 6 has no path and gives no entry, so there is nothing more to compare.
    if (!c.result) continue;
    // The question mark in the listed path is replaced by the drive letter of the disc record.
    EXPECT_EQ(entry->GetPath()[0], 'E');
    // The sections name no artist, so the entry takes it from the disc record.
    EXPECT_STREQ(entry->GetArtist(), "Anna");
    // The flag has to be asked first, because 0 is a valid length, as section 5 shows, and cannot
    // stand for an unknown one.
    const bool known = (entry->m_streamFlags & CStreamInfo::LengthValid) != 0;
    EXPECT_EQ(known ? entry->m_length : -1, c.length);
  }
  Record first;
  ReadPlayListIniEntry(file.c_str(), "1", first.get(), disc.get());
  EXPECT_EQ(first->GetType(), 21u) << "a video-CD track";
  EXPECT_STREQ(first->GetTitle(), "Beach");
}

TEST(StreamInfo, PicturesAndPresets) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "ImageMagick");
  TempDir dir;
  // The folder name matters: it becomes the album of the picture, and the file name without its
  // extension becomes the title.
  std::filesystem::create_directories(dir.path() / "Summer 2006");
  int code = -1;
  RunProgram({"convert", "-size", "320x200", "plasma:", dir.file("Summer 2006/beach.jpg")}, &code);
  ASSERT_EQ(code, 0);
  Record picture;
  ASSERT_EQ(ReadFully(dir.file("Summer 2006/beach.jpg"), picture), 1);
  EXPECT_EQ(picture->GetType(), FileTypePicture);
  EXPECT_EQ(picture->m_width, 320u);
  EXPECT_EQ(picture->m_height, 200u);
  EXPECT_STREQ(picture->GetAlbum(), "Summer 2006");
  EXPECT_STREQ(picture->GetTitle(), "beach");

  // A photo taken upright is stored as its sensor saw it; its size is the
  // size it is shown at.
  if (lumira::test::HaveProgram("exiftool")) {
    // Orientation 6 means a quarter turn for display, so the stored 320 by 200 must come out as
    // 200 by 320. With -n exiftool takes the 6 as a number.
    RunProgram({"exiftool", "-q", "-overwrite_original", "-n", "-Orientation=6", "-DateTimeOriginal=2019:07:14 10:20:30",
                dir.file("Summer 2006/beach.jpg")},
               &code);
    ASSERT_EQ(code, 0);
    // A fresh record, so that no size from the first read can remain in it.
    Record upright;
    ASSERT_EQ(ReadFully(dir.file("Summer 2006/beach.jpg"), upright), 1);
    EXPECT_EQ(upright->m_width, 200u);
    EXPECT_EQ(upright->m_height, 320u);
    ASSERT_TRUE(upright->GetTagFlags() & CContentInfo::HasDate) << "the day it was taken";
    EXPECT_EQ(upright->m_date.wYear, 2019);
    EXPECT_EQ(upright->m_date.wDay, 14);
  }

  dir.write("warm.aus", "[Common]\nName=Warm room\n");
  Record preset;
  ASSERT_EQ(ReadFully(dir.file("warm.aus"), preset), 1);
  EXPECT_STREQ(preset->GetTitle(), "Warm room");
  // The file gives only a name, so album and year are values the reader supplies for presets.
  EXPECT_STREQ(preset->GetAlbum(), "Tinitus");
  EXPECT_EQ(preset->GetYear(), 2001);
}

}  // namespace
