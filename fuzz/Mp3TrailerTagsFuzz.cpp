// Feeds arbitrary bytes, as an MP3 or a WAVE file on a user's drive, to the
// readers of the blocks the program keeps at the end of MP3 files and of the
// info chunk of WAVE files: they must never crash, hang or read past the
// file, and the info chunk never gives more than its 124 bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "files/manager/Mp3TrailerTags.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "fuzz/FuzzScratch.h"
#include "platform/files/PathConversion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto folder = fuzz::ScratchFolder("lumira-fuzz-mp3-trailer-tags");
  const auto file = folder / "input.mp3";
  fuzz::WriteBytes(file, data, size);
  static const std::string path = platform::ToDrivePath(file.string());

  CFileInfo* record = new CFileInfo;
  record->AddRef();
  record->SetType(FileTypeMp3);
  record->SetPath(path.c_str());
  ReadMp3TrailerTags(record);
  record->Release();

  unsigned char buffer[124 + 1];
  buffer[124] = 0xA5;
  const int read = ReadWaveInfoChunk(path.c_str(), buffer);
  if (read < -1 || read > 124 || buffer[124] != 0xA5) std::abort();
  return 0;
}
