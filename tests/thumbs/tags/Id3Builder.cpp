/*
 * Assembles ID3v2 frames, whole tags and MPEG audio as byte strings that tests join by
 * concatenation; Tag takes the output of Frame or FrameV22 as its content.
 */
#include "tests/thumbs/tags/Id3Builder.h"

namespace id3_test {
namespace {

std::string Size(uint32_t size, bool synchsafe) {
  std::string out;
  for (int shift : {24, 16, 8, 0}) {
    // For synchsafe sizes the shifts 24, 16, 8, 0 become 21, 14, 7, 0, so 201 gives 00 00 01 49.
    const uint32_t part = synchsafe ? (size >> (shift / 8 * 7)) & 0x7F : (size >> shift) & 0xFF;
    out.push_back(static_cast<char>(part));
  }
  return out;
}

}  // namespace

std::string Frame(const std::string& id, const std::string& data, int version, uint16_t flags) {
  return id + Size(static_cast<uint32_t>(data.size()), version == 4) + static_cast<char>(flags >> 8) +
         static_cast<char>(flags & 0xFF) + data;
}

std::string FrameV22(const std::string& id, const std::string& data) {
  const size_t n = data.size();
  return id + static_cast<char>(n >> 16) + static_cast<char>((n >> 8) & 0xFF) + static_cast<char>(n & 0xFF) + data;
}

std::string Tag(int version, const std::string& frames, size_t padding, uint8_t flags) {
  return std::string("ID3") + static_cast<char>(version) + '\0' + static_cast<char>(flags) +
         Size(static_cast<uint32_t>(frames.size() + padding), true) + frames + std::string(padding, '\0');
}

std::string Audio() {
  std::string out;
  for (int i = 0; i < 3; ++i) {
    std::string frame = "\xFF\xFB\x90\x64";
    // The filler stays within 1 to 251, so it holds no zero that looks like padding and no FF that
    // could start a false frame sync.
    for (int j = 4; j < 417; ++j) frame.push_back(static_cast<char>((i * 31 + j * 7) % 251 + 1));
    out += frame;
  }
  return out;
}

}  // namespace id3_test
