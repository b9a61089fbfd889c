#pragma once
// A sound file the media tests play: `seconds` of a quiet tone, 44,100 Hz
// 16-bit stereo PCM.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace lumira::test {

inline void WriteToneWave(const std::string& path, uint32_t seconds = 1) {
  const uint32_t frames = seconds * 44100, bytes = frames * 4;
  std::vector<int16_t> samples(frames * 2);
  for (uint32_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i / 2) % 100 * 40);
  std::ofstream file(path, std::ios::binary);
  const auto u32 = [&](uint32_t v) { file.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&](uint16_t v) { file.write(reinterpret_cast<const char*>(&v), 2); };
  file.write("RIFF", 4), u32(36 + bytes), file.write("WAVEfmt ", 8), u32(16), u16(1), u16(2), u32(44100),
      u32(44100 * 4), u16(4), u16(16), file.write("data", 4), u32(bytes);
  file.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

}  // namespace lumira::test
