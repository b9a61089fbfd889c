// A region exported from an MP3 carries the region's tags, which other
// programs read, and its tags do not count as sound: ffprobe reports the
// region's length and only its audio frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/manager/IId3v2TagFile.h"
#include "files/model/CFileInfo.h"
#include "files/ops/CMediaFileOperation.h"
#include "platform/files/PathConversion.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "thumbs/tags/CId3v2TagFile.h"

namespace {

using lumira::test::HaveProgram;
using lumira::test::RunProgram;

constexpr LONGLONG kSecond = 10000000;

std::string Probe(const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {"ffprobe", "-v", "error"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return RunProgram(command);
}

class RegionExportTags : public ::testing::Test {
 protected:
  void SetUp() override { RegisterId3v2TagFile(); }
  void TearDown() override { SetId3v2TagFileFactory(nullptr); }
  lumira::test::TempDir dir;
};

TEST_F(RegionExportTags, TheRegionsTagsAreReadByOtherProgramsAndAddNoSound) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("ffmpeg") && HaveProgram("ffprobe") && HaveProgram("id3v2") &&
                          HaveProgram("mid3v2"),
                      "ffmpeg, id3v2 and mid3v2");
  // 48 kHz, so one frame is 1152 / 48000 s; at 32 kbit/s the two 128-byte
  // blocks at the end would pass for more than a frame of sound.
  const std::string container = dir.file("tone.mp3");
  int code = -1;
  RunProgram({"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
              "sine=frequency=440:sample_rate=48000:duration=6", "-b:a", "32k", container},
             &code);
  ASSERT_EQ(code, 0);
  std::filesystem::create_directories(dir.path() / "out");

  CFileInfo* region = new CFileInfo;
  region->AddRef();
  region->SetPath((platform::ToDrivePath(container) + "\\Region 1").c_str());
  region->m_stateA |= CFileInfo::A14_InContainer | CFileInfo::A15_TagsLocked;
  region->SetType(4);
  region->SetDisplayName("Region 1.mp3");
  region->SetInMarker(static_cast<LONGLONG>(1.5 * kSecond));
  region->SetOutMarker(4 * kSecond);
  region->SetTitle("Chorus");
  region->SetArtist("Band");
  region->m_rating.SetValue(153);
  region->SetUsageCount(7);
  CMediaFileOperation operation;
  ASSERT_TRUE(operation.AddCopyFileInfo(region, (platform::ToDrivePath(dir.file("out")) + "\\").c_str(), TRUE));
  EXPECT_TRUE(operation.Execute(CMediaFileOperation::Quiet));
  region->Release();

  const std::string made = dir.file("out/Chorus - Band.mp3");
  ASSERT_TRUE(std::filesystem::exists(made));
  const double frame = 1152.0 / 48000;
  const double seconds = std::stod(Probe({"-show_entries", "format=duration", "-of", "csv=p=0", made}));
  EXPECT_NEAR(seconds, 2.5, frame + 1e-3);
  // The program's own trailer reaches the decoder as a packet of its own,
  // which holds no frame: what is decoded is the region and nothing more.
  const int frames = std::stoi(
      Probe({"-count_frames", "-show_entries", "stream=nb_read_frames", "-of", "csv=p=0", made}));
  EXPECT_NEAR(frames * frame, seconds, 1e-3);

  const std::string format = Probe({"-show_entries", "format_tags=title,artist", "-of", "flat", made});
  EXPECT_NE(format.find("format.tags.title=\"Chorus\""), std::string::npos) << format;
  EXPECT_NE(format.find("format.tags.artist=\"Band\""), std::string::npos) << format;
  const std::string listing = RunProgram({"id3v2", "-l", made});
  EXPECT_NE(listing.find("TIT2 (Title/songname/content description): Chorus"), std::string::npos) << listing;
  EXPECT_NE(listing.find("id3v1 tag info"), std::string::npos) << listing;
  // mid3v2 shows the popularimeter as owner=count rating/255.
  const std::string v2 = RunProgram({"mid3v2", "-l", made});
  EXPECT_NE(v2.find("TPE1=Band"), std::string::npos) << v2;
  EXPECT_NE(v2.find("POPM=unknown@unknown=7 153/255"), std::string::npos) << v2;
  EXPECT_NE(v2.find("PCNT=7"), std::string::npos) << v2;
}

}  // namespace
