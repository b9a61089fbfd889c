// Feeds arbitrary bytes, as an AVI file on a user's drive, to the RIFF/AVI
// header walk and the length arithmetic of the record reader: any frame
// count, rate and scale must give a length or "unknown", never an overflow
// or an out-of-range conversion.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "files/model/MediaLength.h"
#include "files/riff/AviHeaderInfo.h"
#include "fuzz/FuzzScratch.h"
#include "platform/files/PathConversion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto folder = fuzz::ScratchFolder("lumira-fuzz-avi-header");
  const auto file = folder / "input.avi";
  fuzz::WriteBytes(file, data, size);
  static const std::string path = platform::ToDrivePath(file.string());
  VideoFormatInfo info;
  BOOL dv = FALSE;
  if (!ReadAviHeaderInfo(path.c_str(), &info, &dv)) return 0;
  const LONGLONG ms = AviLengthMs(info);
  const LONGLONG samples = media_length::SamplesFromMs(ms);
  const LONGLONG ticks = media_length::TicksFromSamples(samples);
  // A known length stays known through every unit.
  if (ms >= 0 && (samples < 0 || ticks < 0)) std::abort();
  return 0;
}
