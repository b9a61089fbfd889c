#include "engine/setup/PhotoSetup.h"

#include "effects/core/CEffectMask.h"
#include "engine/setup/CEffectSetupRecord.h"
#include "engine/setup/CEngineArrangement.h"
#include "imaging/bake/EditBake.h"
#include "platform/imaging/CodecFiles.h"

namespace photosetup {

std::vector<uint8_t> MakePhotoSetup() {
  CEngineArrangement arrangement{CEffectMask(0)};
  arrangement.ClearLayers(0, IVideoArrangement::kLayers - 1);
  CEffectSetupRecord* layer = arrangement.GetVideoSetup(kPictureLayer);
  layer->SetLayerKind(CEffectSetupRecord::kVideoLayerInUse);
  layer->block[effectblock::kLayerFlags] = static_cast<int32_t>(effectblock::kSourcePicture);
  layer->block[effectblock::kLayerState] = 0;
  layer->block.SetMask(effectblock::kActiveMask, AllEditBakeEffects());
  std::vector<uint8_t> out;
  arrangement.WriteLayers(out);
  return out;
}

bool WritePhotoSetup(const char* path) {
  const std::vector<uint8_t> data = MakePhotoSetup();
  return lumira::imaging::codec::WriteWholeFile(path, data.data(), data.size());
}

}  // namespace photosetup
