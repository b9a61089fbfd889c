// Feeds arbitrary bytes, as a ".rvv" video on a user's drive, to the
// motion-JPEG stream: the chunk walk, the header, the frame table and the
// frames it points at. Counts, offsets and chunk sizes from the file must
// never make the reader overread, overflow or ask for unbounded memory.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzScratch.h"
#include "platform/files/PathConversion.h"
#include "video/streams/CJpegVideoStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto folder = fuzz::ScratchFolder("lumira-fuzz-rvv-file");
  const auto file = folder / "input.rvv";
  fuzz::WriteBytes(file, data, size);
  static const std::string path = platform::ToDrivePath(file.string());
  auto* stream = new CJpegVideoStream;
  stream->AddRef();
  RVVideoStreamInfo info;
  LONGLONG length = 0;
  if (stream->Open(path.c_str(), nullptr, nullptr) == S_OK && stream->GetStreamInfo(&info) == S_OK &&
      stream->GetLength(2, 2, &length) == S_OK && stream->Start(0, nullptr, nullptr) == S_OK) {
    BITMAPINFOHEADER* frame = nullptr;
    for (LONGLONG at : {LONGLONG{0}, length / 2, length, length - 1}) {
      LONGLONG position = at;
      stream->GetFrame(2, &position, nullptr, &frame);
    }
    stream->Stop();
  }
  stream->Release();
  return 0;
}
