// Audio CD tracks read from a CUE/BIN disc image that the test writes: three
// tracks of two seconds whose samples name their track and frame, with the
// disc's text in the CUE sheet.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "audio/files/CACMFileReader.h"
#include "audio/files/CAudioCDFile.h"
#include "files/drives/CCDInfo.h"
#include "files/model/CFileInfo.h"
#include "tests/audio/files/WaveBytes.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::PutLe;
using lumira::test::TempDir;

constexpr DWORD kSectors = 150;  // two seconds a track
// Drive numbers count from A as 0, so D is 3, and the last test expects 4 for a path on "e:".
constexpr int kDrive = 3;        // D:

// The track gives the ten-thousands, the frame the even part below them and the channel the lowest
// bit, so a sample from the wrong track, place or side shows up. Track 2, frame 5880, left is
// 20000 + 880 * 2 = 21760. The largest value, 39999 in track 3, fits 16 bits; values repeat after
// 5000 frames.
uint16_t SampleOf(int track, DWORD frame, int channel) {
  return static_cast<uint16_t>(track * 10000 + (frame % 5000) * 2 + channel);
}

class DiscImage : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string bin;
    for (int track = 1; track <= 3; ++track)
      for (DWORD frame = 0; frame < kSectors * 588; ++frame)
        for (int channel = 0; channel < 2; ++channel) PutLe(bin, SampleOf(track, frame, channel), 2);
    dir.write("disc.bin", bin);
    // Index times are minutes, seconds and frames of 1/75 second, so 00:02:00 is sector 150, where
    // the second track's samples begin in the BIN. Only the first track has a performer of its
    // own, and the third has no title, which the tag test relies on.
    dir.write("disc.cue",
              "PERFORMER \"The Band\"\nTITLE \"The Disc\"\nFILE \"disc.bin\" BINARY\n"
              "  TRACK 01 AUDIO\n    TITLE \"First\"\n    PERFORMER \"Singer\"\n    INDEX 01 00:00:00\n"
              "  TRACK 02 AUDIO\n    TITLE \"Second\"\n    INDEX 01 00:02:00\n"
              "  TRACK 03 AUDIO\n    INDEX 01 00:04:00\n");
    std::strncpy(info.device, dir.file("disc.cue").c_str(), sizeof info.device - 1);
    info.target = kDrive;
  }

  TempDir dir;
  CDDRIVEINFO info;
};

TEST_F(DiscImage, ATrackReadsWholeSectorsOfItsOwn) {
  CAudioCDFile track(kDrive, 2, &info);
  ASSERT_EQ(track.Open(nullptr, 0, 0), 0);
  EXPECT_EQ(track.GetKind(), CQZFile::kAudioCD);
  EXPECT_EQ(track.GetLength(), kSectors * CAudioCDFile::kSectorBytes);
  EXPECT_EQ(track.GetBlockSize(), 26 * CAudioCDFile::kSectorBytes);
  // 44100 frames * 2 channels * 16 bits.
  EXPECT_DOUBLE_EQ(track.GetBitRate(), 1411200.0);
  std::vector<uint16_t> samples(5000 / 2);
  // The offset lies 100 bytes into sector 10 and is rounded down to that sector's start. Of the
  // 5000 bytes asked for, only two whole sectors fit, 2 * 2352 = 4704, so the samples begin at
  // frame 10 * 588.
  EXPECT_EQ(track.Read(CAudioCDFile::kSectorBytes * 10 + 100, 5000, samples.data()), 2 * CAudioCDFile::kSectorBytes);
  for (DWORD i = 0; i < 2 * 588; ++i)
    for (int c = 0; c < 2; ++c) ASSERT_EQ(samples[2 * i + c], SampleOf(2, 10 * 588 + i, c)) << i;
  // Past the track's end nothing is read.
  EXPECT_EQ(track.Read(kSectors * CAudioCDFile::kSectorBytes, 5000, samples.data()), 0u);
}

TEST_F(DiscImage, OpeningRefusesWhatIsNoAudioTrackOfTheDisc) {
  EXPECT_EQ(CAudioCDFile(kDrive, 4, &info).Open(nullptr, 0, 0), 2);
  EXPECT_EQ(CAudioCDFile(kDrive, 1, &info).Open(nullptr, 1, 0), 2) << "preloading";
  CAudioCDFile closed(kDrive, 1, &info);
  ASSERT_EQ(closed.Open(nullptr, 0, 0), 0);
  closed.Close();
  EXPECT_EQ(closed.Open(nullptr, 0, 0), 2) << "a closed reader is built again";
}

TEST_F(DiscImage, TagsComeFromTheDiscText) {
  CAudioCDFile first(kDrive, 1, &info);
  ASSERT_EQ(first.Open(nullptr, 0, 0), 0);
  CFileInfo tags;
  EXPECT_TRUE(first.ReadTags(&tags));
  EXPECT_STREQ(tags.GetTitle(), "First");
  EXPECT_STREQ(tags.GetArtist(), "Singer");
  EXPECT_STREQ(tags.GetAlbum(), "The Disc");
  EXPECT_EQ(tags.GetTrackNumber(), 1);
  // The source is 3 where the disc's text filled the tags and stays 0 for the untitled track
  // below.
  EXPECT_EQ(tags.m_metadataSource, 3u);
  // Without a title of its own a track keeps only its number.
  CAudioCDFile third(kDrive, 3, &info);
  ASSERT_EQ(third.Open(nullptr, 0, 0), 0);
  CFileInfo plain;
  third.ReadTags(&plain);
  EXPECT_EQ(plain.GetTagFlags() & CContentInfo::HasTitle, 0);
  EXPECT_EQ(plain.GetTrackNumber(), 3);
  EXPECT_EQ(plain.m_metadataSource, 0u);
}

TEST_F(DiscImage, TheNormalisingReaderPlaysATrackByItsPath) {
  CCDInfo cd;
  cd.SetDriveInfo(&info);
  CACMFileReader reader;
  ASSERT_EQ(reader.Open(0, "D:\\Track02.cda", nullptr, nullptr, &cd, 0), 0);
  EXPECT_EQ(reader.GetFrameCount(), kSectors * 588);
  std::vector<uint16_t> frames(2 * 1000);
  // Frame 3000 is 60 frames into sector 5 (5 * 588 = 2940) and the run ends in sector 6, so the
  // reader must cut an unaligned range out of whole sectors.
  ASSERT_EQ(reader.ReadFrames(3000, 1000, frames.data()), 1000);
  for (DWORD i = 0; i < 1000; ++i) ASSERT_EQ(frames[2 * i], SampleOf(2, 3000 + i, 0)) << i;
  // Paths that name no track, and a track without a drive.
  int letter = 0, track = 0;
  // In turn: a name without a track number, track number 0, no drive letter, and another
  // extension.
  for (const char* path : {"D:\\Music\\song.cda", "D:\\Track00.cda", "Track02.cda", "D:\\Track02.wav"})
    EXPECT_FALSE(CAudioCDFile::ParseTrackPath(path, letter, track)) << path;
  // Letter case and the folder make no difference.
  EXPECT_TRUE(CAudioCDFile::ParseTrackPath("e:\\Audio\\track12.CDA", letter, track));
  EXPECT_EQ(letter, 4);
  EXPECT_EQ(track, 12);
  CACMFileReader none;
  EXPECT_EQ(none.Open(0, "Q:\\Track02.cda", nullptr, nullptr, nullptr, 0), CACMFileReader::kErrorNoDrive);
}

}  // namespace
