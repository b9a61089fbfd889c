// Feeds arbitrary bytes, as an audio file on a user's drive, to the audio
// readers (WAV, Ogg Vorbis, MP3) and the normalising reader over them: the
// header walk, the MP3 frame scan and "Xing" or "VBRI" header, the end tags
// and the tags before them, the reads
// at the start, the middle and past the end must never crash, hang or touch
// memory outside their buffers.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "audio/files/CACMFileReader.h"
#include "fuzz/FuzzScratch.h"
#include "platform/files/PathConversion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto folder = fuzz::ScratchFolder("lumira-fuzz-audio-readers");
  // The reader is chosen by extension: Ogg pages go to the Ogg reader,
  // RIFF files to the WAV reader, anything else to the MP3 reader.
  const bool ogg = size >= 4 && std::memcmp(data, "OggS", 4) == 0;
  const bool riff = size >= 4 && std::memcmp(data, "RIFF", 4) == 0;
  const auto file = folder / (ogg ? "input.ogg" : riff ? "input.wav" : "input.mp3");
  fuzz::WriteBytes(file, data, size);
  const std::string path = platform::ToDrivePath(file.string());
  CACMFileReader reader;
  if (reader.Open(0, path.c_str(), nullptr, nullptr, nullptr, 0) != 0) return 0;
  std::vector<BYTE> frames(4 * 4096);
  const DWORD count = reader.GetFrameCount();
  reader.ReadFrames(0, 4096, frames.data());
  reader.ReadFrames(count / 2, 4096, frames.data());
  reader.ReadFrames(count > 10 ? count - 10 : 0, 4096, frames.data());
  reader.ReadFrames(count + 1, 16, frames.data());
  // Back again: a jump to a position before the last read.
  reader.ReadFrames(count / 3, 2000, frames.data());
  return 0;
}
