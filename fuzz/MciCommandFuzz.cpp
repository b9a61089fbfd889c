// Feeds arbitrary bytes as command strings to the media control interface,
// over one sound file of the target's own: a device is opened on it by
// alias "s" first, so that the device commands meet an open device, and
// everything is closed after each input. Names that could reach other
// files (a slash, a backslash or a colon) are left out.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/FuzzScratch.h"
#include "platform/files/PathConversion.h"
#include "platform/media/Mci.h"

namespace {

// A tenth of a second of silence, 44,100 Hz 16-bit stereo PCM.
std::string SoundFile() {
  static const std::string path = [] {
    const auto file = fuzz::ScratchFolder("lumira-fuzz-mci") / "s.wav";
    const uint32_t bytes = 4410 * 4;
    std::vector<uint8_t> wave(44 + bytes, 0);
    auto put32 = [&](size_t at, uint32_t v) {
      for (int i = 0; i < 4; ++i) wave[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    std::memcpy(wave.data(), "RIFF", 4), put32(4, 36 + bytes), std::memcpy(wave.data() + 8, "WAVEfmt ", 8);
    put32(16, 16), put32(20, 1 | 2 << 16), put32(24, 44100), put32(28, 44100 * 4), put32(32, 4 | 16 << 16);
    std::memcpy(wave.data() + 36, "data", 4), put32(40, bytes);
    fuzz::WriteBytes(file, wave.data(), wave.size());
    return platform::ToDrivePath(file.string());
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string command(reinterpret_cast<const char*>(data), size);
  if (command.find_first_of(std::string("/\\:\0", 4)) != std::string::npos) return 0;
  mciSendString(("open \"" + SoundFile() + "\" alias s").c_str(), nullptr, 0, nullptr);
  char answer[16];
  const MCIERROR error = mciSendString(command.c_str(), answer, sizeof answer, nullptr);
  if (error == 0 && std::char_traits<char>::length(answer) >= sizeof answer) std::abort();
  char text[64];
  mciGetErrorString(error, text, sizeof text);
  mciSendString("close all", nullptr, 0, nullptr);
  return 0;
}
