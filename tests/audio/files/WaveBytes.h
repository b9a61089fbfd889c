#pragma once
// RIFF WAVE files built byte by byte for the readers' tests, so that each
// header field can be forged on its own.

#include <cstdint>
#include <string>
#include <vector>

namespace lumira::test {

inline void PutLe(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

struct WaveChunk {
  std::string id;
  std::string body;
};

inline std::string FmtBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t blockAlign, uint16_t bits) {
  std::string body;
  PutLe(body, tag, 2);
  PutLe(body, channels, 2);
  PutLe(body, rate, 4);
  PutLe(body, rate * blockAlign, 4);
  PutLe(body, blockAlign, 2);
  PutLe(body, bits, 2);
  return body;
}

// "RIFF" <size> `form` and the chunks, each padded to an even length.
inline std::string RiffFile(const std::vector<WaveChunk>& chunks, const std::string& form = "WAVE") {
  std::string inner = form;
  for (const WaveChunk& chunk : chunks) {
    inner += chunk.id;
    PutLe(inner, static_cast<uint32_t>(chunk.body.size()), 4);
    inner += chunk.body;
    if (chunk.body.size() % 2) inner += '\0';
  }
  std::string out = "RIFF";
  PutLe(out, static_cast<uint32_t>(inner.size()), 4);
  return out + inner;
}

}  // namespace lumira::test
