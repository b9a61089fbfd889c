#pragma once
// A CD-quality WAV of `frames` frames of a quiet tone, written by a test.

#include <cstdint>
#include <fstream>
#include <string>

inline void WriteQuietWave(const std::string& path, uint32_t frames) {
  std::ofstream out(path, std::ios::binary);
  const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + frames * 4);
  out.write("WAVEfmt ", 8);
  u32(16), u16(1), u16(2), u32(44100), u32(176400), u16(4), u16(16);
  out.write("data", 4);
  u32(frames * 4);
  for (uint32_t i = 0; i < frames; ++i) {
    const int16_t sample = static_cast<int16_t>((i % 100) * 40 - 2000);
    out.write(reinterpret_cast<const char*>(&sample), 2);
    out.write(reinterpret_cast<const char*>(&sample), 2);
  }
}
