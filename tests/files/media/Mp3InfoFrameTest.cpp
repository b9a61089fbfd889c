// The "Info" frame put before an exported MP3 region: its header follows
// the region's first frame and it counts the region's frames and bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "files/media/Mp3InfoFrame.h"

namespace {

// A frame of the given header with zero data; 0xFFFB14C0 is MPEG-1 layer
// III, 32 kbit/s, 48 kHz, mono: 96 bytes.
std::string Frame(uint32_t header, size_t size) {
  std::string frame(size, '\0');
  for (int i = 0; i < 4; ++i) frame[i] = static_cast<char>(header >> (24 - 8 * i));
  return frame;
}

uint32_t BigEndianAt(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

TEST(Mp3InfoFrame, CountsTheFramesOfTheRegionInItsFormat) {
  std::string audio;
  for (int i = 0; i < 5; ++i) audio += Frame(0xFFFB14C0, 96);
  // A padded frame is one byte longer; a frame of other channels ends the
  // count, as does the program's trailer.
  audio += Frame(0xFFFB16C0, 97);
  const std::string counted = audio;
  audio += Frame(0xFFFB1400, 96) + "QVKX" + std::string(124, '\0');

  const std::string info = BuildMp3InfoFrame(audio);
  ASSERT_EQ(info.size(), 96u);
  EXPECT_EQ(BigEndianAt(info, 0), 0xFFFB14C0u);
  // Mono MPEG-1: 17 bytes of side information follow the header.
  EXPECT_EQ(info.substr(21, 4), "Info");
  EXPECT_EQ(BigEndianAt(info, 25), 3u);
  EXPECT_EQ(BigEndianAt(info, 29), 6u);
  EXPECT_EQ(BigEndianAt(info, 33), counted.size() + info.size());
}

TEST(Mp3InfoFrame, NothingForWhatIsNoPlainLayerThreeStart) {
  std::string withInfo = Frame(0xFFFB14C0, 96);
  withInfo.replace(21, 4, "Xing");
  const struct {
    const char* what;
    std::string audio;
  } rows[] = {
      {"empty", ""},
      {"no frame header", "ID3\x03" + std::string(200, '\0')},
      {"layer II", Frame(0xFFFD14C0, 96)},
      {"free bit rate", Frame(0xFFFB04C0, 96)},
      {"already counted", withInfo + Frame(0xFFFB14C0, 96)},
      {"a frame cut short", Frame(0xFFFB14C0, 96).substr(0, 50)},
  };
  for (const auto& row : rows) EXPECT_EQ(BuildMp3InfoFrame(row.audio), "") << row.what;
}

}  // namespace
