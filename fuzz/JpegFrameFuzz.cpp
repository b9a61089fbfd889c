// Feeds arbitrary bytes to the video stream's JPEG frame decoder, twice into
// one holder so that the reuse of the cached bitmap is exercised too. A
// damaged or hostile frame must never crash or ask for unbounded memory.

#include <cstddef>
#include <cstdint>

#include "mediadb/catalogue/CJpegFrameHolder.h"
#include "mediadb/catalogue/DecodeJpegFrame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mediadb::CJpegFrameHolder holder;
  uint8_t* out = nullptr;
  mediadb::DecodeJpegFrame(holder, data, size, &out);
  mediadb::DecodeJpegFrame(holder, data, size, &out);
  return 0;
}
