#pragma once
// Small pictures and forged bitmap files for the panorama library's tests.

#include <cstdint>
#include <string>
#include <vector>

struct TPanoramaCallbacks;

namespace seamjoin {
class BaseImage;
}

namespace seamjoin::test {

// Drive form of a Linux path, as the library's host hands paths over.
std::string DrivePath(const std::string& linuxPath);
// A bitmap file's bytes: header fields as given, then `pixels` as stored.
std::vector<uint8_t> BmpBytes(int32_t width, int32_t height, uint16_t bits, const std::vector<uint8_t>& pixels,
                              uint32_t dataOffset = 54);
std::string AsString(const std::vector<uint8_t>& bytes);
// A pattern whose every channel differs from pixel to pixel.
void FillPattern(BaseImage& image);
// Python with the imaging modules the system installs ("python3" elsewhere).
std::string SystemPython();

// The host side of the callback table, as the program fills it: it keeps
// the status texts it is shown and says "cancelled" when told to.
struct Host {
  static inline std::string workFolder;
  static inline std::vector<std::string> statusTexts;
  static inline bool cancel = false;

  static TPanoramaCallbacks Table();
  // Forgets the texts and the cancel of an earlier test.
  static void Reset();
};

}  // namespace seamjoin::test
