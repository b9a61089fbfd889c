// Feeds arbitrary bytes, as an effect settings file on a user's drive, to
// the effect reader: a LIST "AFXE" at the start (or inside a RIFF form) is
// rebuilt into an effect or chain, which must never crash, hang or read
// past the end, whatever the sizes, counts and nesting claim.

#include <cstddef>
#include <cstdint>
#include <string>

#include "audio/effects/CAudioEffect.h"
#include "audio/effects/RegisterBuiltInAudioEffects.h"
#include "fuzz/FuzzScratch.h"
#include "platform/files/PathConversion.h"
#include "platform/media/Mmio.h"

namespace {

void ReadAt(HMMIO file, const MMCKINFO* parent) {
  for (int i = 0; i < 16; ++i) {
    MMCKINFO chunk{};
    if (mmioDescend(file, &chunk, parent, 0) != MMSYSERR_NOERROR) return;
    if (chunk.ckid == FOURCC_RIFF && !parent) {
      ReadAt(file, &chunk);
    } else if (CAudioEffect* effect = ReadAudioEffect(file, chunk)) {
      effect->Release();
    }
    if (mmioAscend(file, &chunk, 0) != MMSYSERR_NOERROR) return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (RegisterBuiltInAudioEffects(), true);
  (void)registered;
  static const auto folder = fuzz::ScratchFolder("lumira-fuzz-effect-settings");
  const auto file = folder / "input.afx";
  fuzz::WriteBytes(file, data, size);
  static std::string path = platform::ToDrivePath(file.string());
  HMMIO handle = mmioOpen(path.data(), nullptr, MMIO_READ);
  if (!handle) return 0;
  ReadAt(handle, nullptr);
  mmioClose(handle, 0);
  return 0;
}
