// The file model's decoder step: with the audio readers' measure
// registered, a song's record takes its length from the reader that plays
// it and its tags from that reader, where the media probe knew no length.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

}  // namespace
