#include "engine/setup/PhotoSetup.h"

#include "effects/core/CEffectMask.h"
#include "engine/setup/CEffectSetupRecord.h"
#include "engine/setup/CEngineArrangement.h"
#include "engine/setup/SongEnvelope.h"
#include "imaging/bake/EditBake.h"

namespace photosetup {

std::vector<uint8_t> MakePhotoSetup() {
  CEngineArrangement arrangement{CEffectMask(0)};
  arrangement.ClearSlots(0, IVideoArrangement::kLayers - 1);
  CEffectSetupRecord* layer = arrangement.GetVideoSetup(kPictureLayer);
  layer->SetLayerKind(CEffectSetupRecord::kVideoLayerInUse);
  layer->block[effectblock::kLayerFlags] = static_cast<int32_t>(effectblock::kSourcePicture);
  layer->block[effectblock::kLayerState] = 0;
  layer->block.SetMask(effectblock::kActiveMask, AllEditBakeEffects());
  std::vector<uint8_t> layers;
  arrangement.WriteLayers(layers);
  return songenvelope::Wrap(layers);
}

bool WritePhotoSetup(const char* path) {
  const std::vector<uint8_t> data = MakePhotoSetup();
  return songenvelope::WriteSongFile(path, data);
}

}  // namespace photosetup
