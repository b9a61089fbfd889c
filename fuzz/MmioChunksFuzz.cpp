// Feeds arbitrary bytes, as a RIFF file on a user's drive, to the chunk walk
// of the multimedia file functions: descending into every chunk and list
// and ascending out again must never crash, hang or read past the end.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzScratch.h"
#include "platform/files/PathConversion.h"
#include "platform/media/Mmio.h"

namespace {

void Walk(HMMIO file, const MMCKINFO* parent, int depth) {
  for (int i = 0; i < 64; ++i) {
    MMCKINFO chunk{};
    if (mmioDescend(file, &chunk, parent, 0) != MMSYSERR_NOERROR) return;
    char buffer[64];
    mmioRead(file, buffer, sizeof buffer);
    if (depth < 8 && (chunk.ckid == FOURCC_RIFF || chunk.ckid == FOURCC_LIST)) {
      mmioSeek(file, static_cast<LONG>(chunk.dwDataOffset + 4), 0);
      Walk(file, &chunk, depth + 1);
    }
    if (mmioAscend(file, &chunk, 0) != MMSYSERR_NOERROR) return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto folder = fuzz::ScratchFolder("lumira-fuzz-mmio-chunks");
  const auto file = folder / "input.riff";
  fuzz::WriteBytes(file, data, size);
  static std::string path = platform::ToDrivePath(file.string());
  HMMIO handle = mmioOpen(path.data(), nullptr, MMIO_READ);
  if (!handle) return 0;
  Walk(handle, nullptr, 0);
  MMCKINFO wanted{};
  wanted.ckid = mmioFOURCC('d', 'a', 't', 'a');
  mmioSeek(handle, 12, 0);
  mmioDescend(handle, &wanted, nullptr, MMIO_FINDCHUNK);
  mmioClose(handle, 0);
  return 0;
}
