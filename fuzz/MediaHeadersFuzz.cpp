// Feeds arbitrary bytes, as a file on a user's drive, to the readers that
// list media files: the AVI header walk, the picture size reader, the
// stream probe and the frame search of region export. A damaged or hostile
// file must never crash, hang or read past its end.

#include <cstddef>
#include <cstdint>
#include <string>

#include "files/riff/AviHeaderInfo.h"
#include "fuzz/FuzzScratch.h"
#include "platform/files/PathConversion.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/media/MediaProbe.h"
#include "platform/media/MediaRegion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto folder = fuzz::ScratchFolder("lumira-fuzz-media-headers");
  const auto file = folder / "input.avi";
  fuzz::WriteBytes(file, data, size);
  static const std::string path = platform::ToDrivePath(file.string());
  VideoFormatInfo info;
  BOOL dv = FALSE;
  ReadAviHeaderInfo(path.c_str(), &info, &dv);
  int width = 0, height = 0;
  lumira::imaging::ReadImageFileSize(path.c_str(), width, height);
  lumira::imaging::ReadImageMemorySize(data, size, width, height);
  platform::MediaProbeResult probe;
  platform::ProbeMediaFile(path.c_str(), probe);
  int64_t first = 0, last = 0;
  platform::FindAudioByteRange(path.c_str(), 0, 20000000, first, last);
  return 0;
}
