#pragma once
// The tone and colour edits of a picture's record as one effect run: each
// edit value goes into a parameter set under the mask of the catalogue
// effect that renders it, and the union of those masks selects the effects.
// A copy, export or thumbnail bakes the edits into its pixels by handing
// both to the engine's effect processing (context 5155), e.g.
//   const EditBake bake = BuildEditBake(record.parameters);
//   if (bake.mask.Any()) services->ProcessBitmap(bake.mask, &bake.params, bits, w, h, EditBake::kContextId);

#include "effects/core/CEffectMask.h"
#include "effects/core/CEffectParamSet.h"

struct PictureEditParameters;

struct EditBake {
  static constexpr int kContextId = 5155;
  CEffectMask mask{0};
  CEffectParamSet params;
};

// Only the effects of edits that change something are selected: an effect
// at its neutral values leaves the pixels as they are, and hue/saturation
// would still round them.
EditBake BuildEditBake(const PictureEditParameters& edits);
// Every effect a bake may select.
CEffectMask AllEditBakeEffects();
