/*
 * Builds song files in memory around a single video layer and writes the photo one to disk.
 * MakeOneLayerSetup is the shared base: it clears the arrangement, prepares one record, lets the
 * caller's `fill` add words, then serialises the layers and wraps them in the envelope.
 */
#include "engine/setup/PhotoSetup.h"

#include "effects/core/CEffectMask.h"
#include "engine/setup/CEffectSetupRecord.h"
#include "engine/setup/CEngineArrangement.h"
#include "engine/setup/SongEnvelope.h"
#include "imaging/bake/EditBake.h"

namespace photosetup {

std::vector<uint8_t> MakeOneLayerSetup(int layer, uint32_t flags,
                                       const std::function<void(CEffectSetupRecord&)>& fill) {
  CEngineArrangement arrangement{CEffectMask(0)};
  arrangement.ClearSlots(0, IVideoArrangement::kLayers - 1);
  CEffectSetupRecord* record = arrangement.GetVideoSetup(layer);
  record->SetLayerKind(CEffectSetupRecord::kVideoLayerInUse);
  record->block[effectblock::kLayerFlags] = static_cast<int32_t>(flags);
  record->block[effectblock::kLayerState] = 0;
  // Runs after the defaults are set, so `fill` may override the flag and state words; an empty
  // function is skipped.
  if (fill) fill(*record);
  std::vector<uint8_t> layers;
  arrangement.WriteLayers(layers);
  return songenvelope::Wrap(layers);
}

std::vector<uint8_t> MakePhotoSetup() {
  return MakeOneLayerSetup(kPictureLayer, effectblock::kSourcePicture, [](CEffectSetupRecord& layer) {
    layer.block.SetMask(effectblock::kActiveMask, AllEditBakeEffects());
  });
}

bool WritePhotoSetup(const char* path) {
  const std::vector<uint8_t> data = MakePhotoSetup();
  return songenvelope::WriteSongFile(path, data);
}

}  // namespace photosetup
