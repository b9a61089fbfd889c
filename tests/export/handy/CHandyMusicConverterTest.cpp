// Music made ready for a player that does not take it as it is: the real
// encoder writes the song into the run's folder; a song that cannot be
// converted leaves nothing there.
#include "export/handy/CHandyMusicConverter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "audio/files/RegisterACMFileReader.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// One second of a quiet 16-bit stereo tone at 44,100 Hz.
void WriteWave(const std::string& path) {
  const uint32_t frames = 44100, bytes = frames * 4;
  std::ofstream out(path, std::ios::binary);
  const auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(2);
  u32(44100);
  u32(44100 * 4);
  u16(4);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  for (uint32_t i = 0; i < frames; ++i) {
    const int16_t sample = static_cast<int16_t>((i % 100) * 40 - 2000);
    u16(static_cast<uint16_t>(sample));
    u16(static_cast<uint16_t>(sample));
  }
}

TEST(CHandyMusicConverter, ASongBecomesTheDevicesFormatAndAFailureLeavesNothing) {
  RegisterACMFileReader();
  lumira::test::TempDir dir;
  fs::create_directories(dir.file("run"));
  WriteWave(dir.file("song.wav"));
  {
    std::ofstream broken(dir.file("broken.wav"), std::ios::binary);
    broken << "RIFF\x10\0\0\0WAVEjunk";
  }
  const std::string folder = platform::ToDrivePath(dir.file("run"));
  TEncoderSettings settings;
  InitEncoderSettings(kEncoderLame, &settings, false);
  CHandyMusicConverter converter(settings);

  std::string target;
  ASSERT_TRUE(converter.Convert(platform::ToDrivePath(dir.file("song.wav")), folder, target));
  EXPECT_EQ(target, folder + "\\song.mp3");
  ASSERT_TRUE(fs::exists(dir.file("run/song.mp3")));
  EXPECT_GT(fs::file_size(dir.file("run/song.mp3")), 1000u);

  std::string none;
  EXPECT_FALSE(converter.Convert(platform::ToDrivePath(dir.file("broken.wav")), folder, none));
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(dir.file("run"))) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1u) << "only the song converted before";
}

}  // namespace
