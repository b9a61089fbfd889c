/*
 * Provides the panorama tests with bitmap bytes, a fill pattern and the host side of the callback
 * table. The callbacks are plain functions without a context argument, so they exchange data with
 * the tests through Host's static members.
 */
#include "tests/libs/seamjoin/SeamjoinTestSupport.h"

#include <filesystem>

#include "platform/base/LittleEndian.h"
#include "platform/files/PathConversion.h"
#include "libs/seamjoin/BaseImage.h"
#include "libs/seamjoin/BmpFile.h"
#include "libs/seamjoin/PanoCallbacks.h"

namespace seamjoin::test {

std::string DrivePath(const std::string& linuxPath) { return platform::ToDrivePath(linuxPath); }

// Nothing checks `width`, `height` or `bits` against `pixels`, so a test can build a header that
// contradicts its data.
std::vector<uint8_t> BmpBytes(int32_t width, int32_t height, uint16_t bits, const std::vector<uint8_t>& pixels,
                              uint32_t dataOffset) {
  std::vector<uint8_t> out{'B', 'M'};
  le::Put<uint32_t>(out, static_cast<uint32_t>(dataOffset + pixels.size()));
  le::Put<uint32_t>(out, 0);
  le::Put<uint32_t>(out, dataOffset);
  le::Put<uint32_t>(out, 40);
  le::Put<int32_t>(out, width);
  le::Put<int32_t>(out, height);
  le::Put<uint16_t>(out, 1);
  le::Put<uint16_t>(out, bits);
  // These are the last six fields of the 40-byte info header, from compression to important
  // colours; zero compression means plain pixels.
  for (int i = 0; i < 6; ++i) le::Put<uint32_t>(out, 0);
  // The headers take 14 + 40 = 54 bytes. A larger offset adds zeros before the pixels, a smaller
  // one cuts the header short.
  out.resize(dataOffset, 0);
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

std::string AsString(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

void FillPattern(BaseImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    uint8_t* row = image.GetRow(y);
    for (int i = 0; i < image.width() * image.bytesPerPixel(); ++i) row[i] = static_cast<uint8_t>(y * 31 + i * 7 + 3);
  }
}

std::string SystemPython() {
  return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

namespace {

void Progress(int, int) {}
int IsCancelled() { return Host::cancel ? 1 : 0; }
void ResetProgress() {}
void SetStatusText(const char* text) { Host::statusTexts.push_back(text); }
void Notify(int) {}
// The pointer stays valid only until workFolder is next changed.
const char* GetWorkFolder() { return Host::workFolder.c_str(); }

}  // namespace

TPanoramaCallbacks Host::Table() {
  // The braces zero the entries that are not assigned here.
  TPanoramaCallbacks table{};
  table.Progress = Progress;
  table.IsCancelled = IsCancelled;
  table.ResetProgress = ResetProgress;
  table.SetStatusText = SetStatusText;
  table.Notify = Notify;
  table.GetWorkFolder = GetWorkFolder;
  return table;
}

// workFolder is kept, so a test that needs another folder has to set it itself.
void Host::Reset() {
  statusTexts.clear();
  cancel = false;
}

}  // namespace seamjoin::test
