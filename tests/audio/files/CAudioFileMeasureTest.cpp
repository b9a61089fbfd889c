// The file model's decoder step: with the audio readers' measure
// registered, a song's record takes its length from the reader that plays
// it and its tags from that reader, where the media probe knew no length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/files/CACMFileReader.h"
#include "audio/files/CAudioFileMeasure.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/IAudioFileMeasure.h"
#include "files/manager/IId3v2TagFile.h"
#include "files/model/CFileInfo.h"
#include "foundation/paths/CTessoPath.h"
#include "platform/files/PathConversion.h"
#include "tests/audio/files/NormalisedPcm.h"
#include "tests/files/support/Record.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "thumbs/tags/CId3v2TagFile.h"

namespace {

using lumira::test::RunProgram;
using lumira::test::TempDir;

// The readers' measure, and the ID3 version 2 reader the MP3 reader reads
// tags with, registered for the test's length.
struct RegisteredMeasure {
  RegisteredMeasure() {
    SetAudioFileMeasure(&measure);
    RegisterId3v2TagFile();
  }
  ~RegisteredMeasure() {
    SetAudioFileMeasure(nullptr);
    SetId3v2TagFileFactory(nullptr);
  }
  CAudioFileMeasure measure;
};

std::string MakeSong(const TempDir& dir, const std::string& name, const std::vector<std::string>& output) {
  std::vector<std::string> command = {"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
                                      "sine=frequency=440:duration=4", "-ac", "2", "-metadata", "title=Vierte Spur",
                                      "-metadata", "artist=Ann", "-metadata", "album=Lieder"};
  command.insert(command.end(), output.begin(), output.end());
  command.push_back(dir.file(name));
  int code = -1;
  RunProgram(command, &code);
  return code == 0 ? dir.file(name) : std::string();
}

TEST(CAudioFileMeasure, SongsAreMeasuredAndTaggedByTheReaderThatPlaysThem) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  TempDir dir;
  // A WavPack file whose blocks say "length unknown", as streaming
  // encoders write them: the probe finds no length in it.
  const std::string wavpack = MakeSong(dir, "unknown.wv", {"-c:a", "wavpack"});
  ASSERT_FALSE(wavpack.empty());
  {
    std::ifstream in(wavpack, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    for (size_t at = bytes.find("wvpk"); at != std::string::npos && at + 16 <= bytes.size();
         at = bytes.find("wvpk", at + 4))
      bytes.replace(at + 12, 4, "\xFF\xFF\xFF\xFF");
    std::ofstream(wavpack, std::ios::binary | std::ios::trunc) << bytes;
  }
  const std::string songs[] = {
      wavpack,
      MakeSong(dir, "song.wma", {"-c:a", "wmav2", "-b:a", "128k"}),
      MakeSong(dir, "song.mp3", {"-c:a", "libmp3lame", "-q:a", "4"}),
      MakeSong(dir, "song.ogg", {"-c:a", "libvorbis"}),
  };
  RegisteredMeasure registered;
  for (const std::string& song : songs) {
    SCOPED_TRACE(song);
    ASSERT_FALSE(song.empty());
    const double expectedMs = static_cast<double>(lumira::test::FfmpegPcm(song, 2).size() / 2) * 1000 / 44100;
    ASSERT_GT(expectedMs, 3000);
    lumira::test::Record record;
    ASSERT_EQ(GetTavikQZ()->ReadFileInfoFromDisk(CTessoPath(platform::ToDrivePath(song).c_str()), record.get(), 0,
                                                 nullptr, nullptr),
              1);
    // Within 1 % or 150 ms of FFmpeg's decode.
    EXPECT_NEAR(static_cast<double>(record->GetLengthMs()), expectedMs, std::max(expectedMs / 100, 150.0));
    EXPECT_STREQ(record->GetTitle(), "Vierte Spur");
    EXPECT_STREQ(record->GetArtist(), "Ann");
    EXPECT_STREQ(record->GetAlbum(), "Lieder");
  }
}

// Songs made and tagged as users make and tag them: each record holds the
// tags mutagen reads back, and the reader's samples and the record's length
// are FFmpeg's decode.
TEST(SongReading, SongsMatchMutagenAndFfmpeg) {
  for (const char* tool : {"ffmpeg", "lame", "sox", "espeak-ng"}) LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram(tool), tool);
  int code = -1;
  RunProgram({"/usr/bin/python3", "-c", "import mutagen"}, &code);
  LUMIRA_REQUIRE_TOOL(code == 0, "python3-mutagen");
  TempDir dir;
  // At the rate everything plays: the resampling of other rates is linear
  // by design and no part of what is compared here.
  RunProgram({"espeak-ng", "-w", dir.file("spoken.wav"),
              "Lumira reads every song the way other programs do, from the first word to the last."},
             &code);
  ASSERT_EQ(code, 0);
  RunProgram({"sox", dir.file("spoken.wav"), "-r", "44100", dir.file("speech.wav")}, &code);
  ASSERT_EQ(code, 0);
  std::filesystem::remove(dir.file("spoken.wav"));
  const std::string table =
      RunProgram({"/usr/bin/python3", LUMIRA_SONGS_BY_MUTAGEN, dir.path().string(), dir.file("speech.wav")}, &code);
  ASSERT_EQ(code, 0) << table;
  RegisteredMeasure registered;
  int songs = 0;
  for (size_t start = 0; start < table.size();) {
    const size_t end = std::min(table.find('\n', start), table.size());
    std::vector<std::string> fields;
    for (size_t at = start; at <= end;) {
      const size_t tab = std::min(table.find('\t', at), end);
      fields.push_back(table.substr(at, tab - at));
      at = tab + 1;
    }
    start = end + 1;
    if (fields.size() != 7) continue;
    ++songs;
    const std::string song = dir.file(fields[0]);
    SCOPED_TRACE(fields[0]);
    lumira::test::Record record;
    ASSERT_EQ(GetTavikQZ()->ReadFileInfoFromDisk(CTessoPath(platform::ToDrivePath(song).c_str()), record.get(), 0,
                                                 nullptr, nullptr),
              1);
    EXPECT_EQ(std::string(record->GetTitle()), fields[1]);
    EXPECT_EQ(std::string(record->GetArtist()), fields[2]);
    EXPECT_EQ(std::string(record->GetAlbum()), fields[3]);
    EXPECT_EQ(record->GetTrackNumber(), fields[4] == "0" ? CContentInfo::NoTrack : std::stoi(fields[4]));
    EXPECT_EQ(std::to_string(record->GetYear()), fields[5]);
    EXPECT_EQ(std::string(record->GetGenre()), fields[6]);
    // The speech is one channel: FFmpeg's decode copied to both sides.
    const std::vector<int16_t> expected = lumira::test::FfmpegPcm(song, 1);
    ASSERT_FALSE(expected.empty());
    const double expectedMs = static_cast<double>(expected.size() / 2) * 1000 / 44100;
    EXPECT_NEAR(static_cast<double>(record->GetLengthMs()), expectedMs, std::max(expectedMs / 100, 150.0));
    CACMFileReader reader;
    ASSERT_EQ(reader.Open(0, platform::ToDrivePath(song).c_str(), nullptr, nullptr, nullptr, 0), 0);
    EXPECT_NEAR(static_cast<double>(reader.GetFrameCount()), static_cast<double>(expected.size() / 2),
                std::max(0.01 * static_cast<double>(expected.size() / 2), 0.150 * 44100));
    // Aligned where there is sound: the MP3 reader keeps the encoder's delay.
    if (expected.size() / 2 > 44100 / 5)
      EXPECT_GE(lumira::test::AlignedSnrDb(expected, lumira::test::ReadAllFrames(reader, 3001), 3000), 40);
  }
  EXPECT_EQ(songs, 9);
}

std::string BigEndian(uint32_t value, int bytes) {
  std::string out;
  for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
  return out;
}

// A FLAC file with a picture block after its stream information whose
// picture says it holds 5,000 bytes more than the block does.
std::string FlacWithAShortPicture(const std::string& flac) {
  const std::string bytes = TempDir::read(flac);
  if (bytes.compare(0, 4, "fLaC") != 0 || bytes.size() < 42) return {};
  std::string picture = BigEndian(3, 4) + BigEndian(9, 4) + "image/png" + BigEndian(0, 4) + BigEndian(8, 4) +
                        BigEndian(8, 4) + BigEndian(24, 4) + BigEndian(0, 4);
  const std::string data = "\x89PNG" + std::string(300, 'x');
  picture += BigEndian(static_cast<uint32_t>(data.size()) + 5000, 4) + data;
  // STREAMINFO keeps its place and loses its last-block flag; the picture
  // block comes after it, last only where STREAMINFO was.
  const bool streamInfoWasLast = (bytes[4] & 0x80) != 0;
  std::string out = bytes.substr(0, 42);
  out[4] = static_cast<char>(bytes[4] & 0x7F);
  out += static_cast<char>(6 | (streamInfoWasLast ? 0x80 : 0)) + BigEndian(static_cast<uint32_t>(picture.size()), 3) +
         picture;
  return out + bytes.substr(42);
}

// An MP3 whose ID3 version 2.3 tag holds a title and a rating frame
// (POPM) that is damaged: `popm` is the frame's bytes, `statedSize` the
// size its header gives.
std::string Mp3WithARatingFrame(const std::string& mp3, const std::string& popm, uint32_t statedSize) {
  std::string audio = TempDir::read(mp3);
  if (audio.compare(0, 3, "ID3") == 0 && audio.size() > 10) {
    uint32_t size = 0;
    for (int i = 6; i < 10; ++i) size = (size << 7) | (static_cast<unsigned char>(audio[i]) & 0x7F);
    audio.erase(0, 10 + size);
  }
  const std::string title = std::string("\0Gesprochen", 11);
  const std::string body = "TIT2" + BigEndian(static_cast<uint32_t>(title.size()), 4) + std::string(2, '\0') +
                           title + "POPM" + BigEndian(statedSize, 4) + std::string(2, '\0') + popm;
  const auto size = static_cast<uint32_t>(body.size());
  std::string header = std::string("ID3\x03\x00\x00", 6);
  for (int shift = 21; shift >= 0; shift -= 7) header += static_cast<char>((size >> shift) & 0x7F);
  return header + body + audio;
}

// A version 2.4 frame of several values shows them all, as other taggers
// do, and each genre given by its number in the standard list is named.
TEST(CAudioFileMeasure, EveryValueOfAVersion24FrameIsShownAndEachGenreNamed) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  TempDir dir;
  const std::string mp3 = MakeSong(dir, "plain.mp3", {"-c:a", "libmp3lame", "-id3v2_version", "0", "-write_id3v1", "false"});
  ASSERT_FALSE(mp3.empty());
  const auto synchsafe = [](size_t size) {
    std::string bytes;
    for (int shift = 21; shift >= 0; shift -= 7) bytes += static_cast<char>((size >> shift) & 0x7F);
    return bytes;
  };
  // Latin-1 texts, each ended by a zero but the last.
  const auto frame = [&](const char* id, const std::string& text) {
    return std::string(id) + synchsafe(text.size() + 1) + std::string(3, '\0') + text;
  };
  const std::string frames = frame("TIT2", "Lied") + frame("TPE1", std::string("Ann\0Bob", 7)) +
                             frame("TCON", std::string("17\0Pop\0(20)", 11));
  const std::string song = dir.write("two.mp3", std::string("ID3\x04\x00\x00", 6) + synchsafe(frames.size()) + frames +
                                                   TempDir::read(mp3));
  RegisteredMeasure registered;
  lumira::test::Record record;
  ASSERT_EQ(GetTavikQZ()->ReadFileInfoFromDisk(CTessoPath(platform::ToDrivePath(song).c_str()), record.get(), 0,
                                               nullptr, nullptr),
            1);
  EXPECT_STREQ(record->GetTitle(), "Lied");
  EXPECT_STREQ(record->GetArtist(), "Ann / Bob");
  EXPECT_STREQ(record->GetGenre(), "Rock / Pop / Alternative");
}

TEST(CAudioFileMeasure, SongsWithDamagedBlocksKeepTheLengthFfmpegDecodes) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg") && lumira::test::HaveProgram("espeak-ng"),
                      "ffmpeg and espeak-ng");
  TempDir dir;
  int code = -1;
  RunProgram({"espeak-ng", "-w", dir.file("speech.wav"), "Songs with damaged blocks still have their length."},
             &code);
  ASSERT_EQ(code, 0);
  auto encode = [&](const std::string& name, const std::vector<std::string>& codec) {
    std::vector<std::string> command = {"ffmpeg", "-v", "error", "-y", "-i", dir.file("speech.wav"), "-ar", "44100",
                                        "-ac", "2"};
    command.insert(command.end(), codec.begin(), codec.end());
    command.push_back(dir.file(name));
    int status = -1;
    RunProgram(command, &status);
    return status == 0 ? dir.file(name) : std::string();
  };
  const std::string flac = encode("speech.flac", {"-c:a", "flac"});
  const std::string mp3 = encode("speech.mp3", {"-c:a", "libmp3lame", "-q:a", "4"});
  ASSERT_FALSE(flac.empty());
  ASSERT_FALSE(mp3.empty());
  const std::string rating = "ann@example.org";
  const struct {
    const char* name;
    std::string bytes;
    const char* title;
  } songs[] = {
      {"short-picture.flac", FlacWithAShortPicture(flac), nullptr},
      // No NUL after the address and no rating byte.
      {"unended-rating.mp3", Mp3WithARatingFrame(mp3, rating, static_cast<uint32_t>(rating.size())), "Gesprochen"},
      // A frame size that runs past the tag.
      {"rating-past-the-tag.mp3", Mp3WithARatingFrame(mp3, rating + std::string("\0\x80", 2), 4000), "Gesprochen"},
  };
  RegisteredMeasure registered;
  for (const auto& song : songs) {
    SCOPED_TRACE(song.name);
    ASSERT_FALSE(song.bytes.empty());
    std::ofstream(dir.file(song.name), std::ios::binary) << song.bytes;
    const double expectedMs =
        static_cast<double>(lumira::test::FfmpegPcm(dir.file(song.name), 2).size() / 2) * 1000 / 44100;
    ASSERT_GT(expectedMs, 1000);
    lumira::test::Record record;
    ASSERT_EQ(GetTavikQZ()->ReadFileInfoFromDisk(CTessoPath(platform::ToDrivePath(dir.file(song.name)).c_str()),
                                                 record.get(), 0, nullptr, nullptr),
              1);
    EXPECT_NEAR(static_cast<double>(record->GetLengthMs()), expectedMs, std::max(expectedMs / 100, 150.0));
    if (song.title) {
      EXPECT_STREQ(record->GetTitle(), song.title);
    }
  }
}

}  // namespace
