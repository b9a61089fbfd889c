// Feeds arbitrary bytes, as found in song files and visual setups, to the
// readers of a layer: as an effect block ("AVII") of any version, as a
// stored effect parameter set ("AVIF") and as a sequence of layer chunks.
// None may crash, hang or read past the bytes, and what was read must
// write and read back.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "effects/core/CEffectParamSet.h"
#include "engine/setup/CEffectBlockReader.h"
#include "engine/setup/CEffectSetupRecord.h"
#include "engine/setup/CEngineArrangement.h"
#include "engine/setup/LayerChunks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CEffectSetupRecord record;
  if (effectblock::ReadEffectBlock(data, size, record.block)) {
    effectblock::UpgradeEffectBlock(record.block, size);
    std::vector<uint8_t> written;
    effectblock::WriteEffectBlock(record.block, written);
    CEffectSetupRecord again;
    if (!effectblock::ReadEffectBlock(written.data(), written.size(), again.block)) std::abort();
  }

  CEffectParamSet set;
  int32_t split = 0;
  if (layerchunks::ReadParamSetChunk(data, size, set, split)) {
    std::vector<uint8_t> written;
    if (layerchunks::WriteParamSetChunk(set, split, written)) {
      CEffectParamSet again;
      if (!layerchunks::ReadParamSetChunk(written.data(), written.size(), again, split)) std::abort();
    }
  }

  CEngineArrangement arrangement{CEffectMask(0)};
  arrangement.ReadLayers(data, size, 0, IVideoArrangement::kLayers - 1);
  return 0;
}
