/*
 * Turns a picture's edit values into a parameter set and an effect mask that are filled together.
 * BuildEditBake walks a table of groups and passes the values of each active one to Add, which
 * stores the value and merges its bit into the bake's mask. AllEditBakeEffects runs the same table
 * on made-up edits, so both functions draw on one list of effects.
 */
#include "imaging/bake/EditBake.h"

#include "imaging/record/CBitmapInfo.h"

namespace {

struct BakeValue {
  int word;
  uint32_t bit;
  int32_t id;
  int32_t type;
  int value;
};

void Add(EditBake& bake, const BakeValue& v) {
  CEffectParamValue value;
  value.mask = CEffectMask(0);
  value.mask.SetWord(v.word, v.bit);
  value.id = v.id;
  value.type = v.type;
  // Negative edits keep their bit pattern: -5 is stored as 0xFFFFFFFB.
  value.value[0] = static_cast<uint32_t>(v.value);
  value.value[1] = 0;
  bake.params.AddOrReplace(&value);
  bake.mask |= value.mask;
}

}  // namespace

EditBake BuildEditBake(const PictureEditParameters& e) {
  EditBake bake;
  // One effect per row group; the group is baked when any of its values
  // differs from neutral.
  const struct {
    // An active group writes all its values, neutral ones too: saturation 20 alone still stores
    // hue 0 and value 0.
    bool active;
    BakeValue values[4];
    int count;
  } groups[] = {
      {e.gamma != 0, {{0, 0x1000, 0, kParamInt, e.gamma}}, 1},
      {e.gammaOnShadows != 0, {{4, 0x1, 0, kParamInt, e.gammaOnShadows}}, 1},
      {e.gammaOnMidtones != 0, {{4, 0x2, 0, kParamInt, e.gammaOnMidtones}}, 1},
      {e.gammaOnLights != 0, {{4, 0x4, 0, kParamInt, e.gammaOnLights}}, 1},
      {e.contrast != 0, {{0, 0x2000, 0, kParamInt, e.contrast}}, 1},
      {e.brightness != 0, {{0, 0x4000, 0, kParamInt, e.brightness}}, 1},
      {e.colorStrength != 0,
       {{3, 0x400000, 1, kParamInt, e.colorAngle}, {3, 0x400000, 0, kParamInt, e.colorStrength}},
       2},
      {e.hue != 0 || e.saturation != 0 || e.value != 0 || e.replaceHue != 0,
       {{4, 0x8, 0, kParamInt, e.hue},
        {4, 0x8, 1, kParamInt, e.saturation},
        {4, 0x8, 2, kParamInt, e.value},
        {4, 0x8, 3, kParamBool, e.replaceHue}},
       4},
      {e.colorTemperature != 0, {{4, 0x10, 0, kParamInt, e.colorTemperature}}, 1},
  };
  for (const auto& group : groups)
    if (group.active)
      for (int i = 0; i < group.count; ++i) Add(bake, group.values[i]);
  return bake;
}

CEffectMask AllEditBakeEffects() {
  // Asked for by every frame of a picture layer: built once.
  static const CEffectMask mask = [] {
    PictureEditParameters all;
    // One non-neutral value per group is enough; hue stands for its whole group. A group added to
    // the table needs a value here too, or its effect is left out of this mask.
    all.gamma = all.gammaOnShadows = all.gammaOnMidtones = all.gammaOnLights = 1;
    all.contrast = all.brightness = all.colorStrength = 1;
    all.hue = all.colorTemperature = 1;
    return BuildEditBake(all).mask;
  }();
  return mask;
}
