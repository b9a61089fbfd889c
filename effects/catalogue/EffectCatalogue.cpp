#include "effects/catalogue/EffectCatalogue.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <new>

#include "effects/colour/CColorEnh.h"
#include "effects/colour/CFarbFade.h"
#include "effects/colour/CFarbKanal.h"
#include "effects/colour/CHSVEffect.h"
#include "effects/colour/CPalEffects.h"
#include "effects/colour/CParamPalEffects.h"
#include "effects/colour/CShiftParamPal.h"
#include "effects/core/CVidEff.h"
#include "effects/core/CVidEffGroup.h"
#include "effects/fire/CFireEffect.h"
#include "effects/distort/CIplBonusMaps.h"
#include "effects/distort/CIplExplodeMaps.h"
#include "effects/distort/CIplFisheyeMaps.h"
#include "effects/distort/CIplPlaneProjection.h"
#include "effects/distort/CIplWhirlpoolMaps.h"
#include "effects/distort/CPlaneRemapEffect.h"
#include "effects/distort/CRemapEffects.h"
#include "effects/core/EffectRegistry.h"
#include "effects/ipl/CBlurEffect.h"
#include "effects/ipl/CBlurSharpEffect.h"
#include "effects/ipl/CRotate.h"
#include "effects/ipl/CVidGroupIpl.h"
#include "effects/ipl/CIplDilate.h"
#include "effects/ipl/CIplErode.h"
#include "effects/ipl/CIplFixedFilter.h"
#include "effects/pixel/CDummyEffect.h"
#include "effects/pixel/COldEffect.h"
#include "effects/time/CMarkerStrob.h"
#include "effects/time/CMotionDetect.h"
#include "effects/time/CMoveConstant.h"
#include "effects/time/CStroboscop.h"
#include "effects/time/CStroboscopEffectGroup.h"
#include "effects/time/CVidEffEcho.h"
#include "effects/visual/VisualPresets.h"

#include "effects/colour/CColorCorrect.h"
#include "effects/colour/CColorTemperature.h"
#include "effects/colour/CGammaCorrect.h"

namespace effectcatalogue {

namespace {

CEffectMask Bits(std::initializer_list<int> bits) {
  CEffectMask mask(0);
  for (int bit : bits) mask.SetWord(bit / 32, mask.Word(bit / 32) | (1u << (bit % 32)));
  return mask;
}

// Switching on "Reset all effects" switches off everything but the
// automatic visual (62) and the audio visualisers (64-95).
CEffectMask ResetExclusion() {
  CEffectMask kept = Bits({62});
  kept.SetWord(2, 0xFFFFFFFFu);
  return ~kept;
}

const char kGeneral[] = "General";
const char kGeometric[] = "Geometric effects";
const char kContour[] = "Contour";
const char kSymmetry[] = "Symmetry & Mirror";
const char kColour[] = "Colour effects";
const char kPlayspeed[] = "Playspeed effects";
const char kEcho[] = "Echo & motion detection";

using C = EffectClass;

std::vector<EntrySpec> MakeEntries() {
  // Unless stated, an entry switches off "Reset all effects" (23); families
  // that exclude each other name all their members, the entry's own bit
  // included (construction from a descriptor drops it again).
  const auto x = [](std::initializer_list<int> family) {
    CEffectMask mask = Bits(family);
    return mask |= Bits({23});
  };
  const CEffectMask solo = Bits({23});
  const CEffectMask playspeed = x({7, 8, 9, 39, 40, 41, 42});
  const CEffectMask fades = x({104, 106, 107, 108});
  return {
      {"No effect", -1, kGeneral, C::Dummy, 0, nullptr, CEffectMask(0)},
      {"Reset all effects", 23, kGeneral, C::Dummy, 0, nullptr, ResetExclusion()},
      {"Dilate", 32, kGeometric, C::Dilate, 0, nullptr, x({32})},
      {"Erode", 33, kGeometric, C::Erode, 0, nullptr, x({33})},
      {"Move", 117, kGeometric, C::MoveConstant, 0, nullptr, solo},
      {"Move by beats", 119, kGeometric, C::MoveConstant, 1, nullptr, solo},
      {"Rotation", 120, kGeometric, C::Rotate, 0, nullptr, solo},
      {"Rotation 15\xC2\xB0", 121, kGeometric, C::Rotate, 1, nullptr, solo},
      {"Rotation 35\xC2\xB0", 122, kGeometric, C::Rotate, 2, nullptr, solo},
      {"Rotation 60\xC2\xB0", 123, kGeometric, C::Rotate, 3, nullptr, solo},
      {"Rotation 100\xC2\xB0", 124, kGeometric, C::Rotate, 4, nullptr, solo},
      {"contour 3x3", 34, kContour, C::FixedFilter, 4, nullptr, x({34, 35, 36, 37})},
      {"contour 5x5", 35, kContour, C::FixedFilter, 5, nullptr, x({34, 35, 36, 37})},
      {"horizontal contour", 36, kContour, C::FixedFilter, 3, nullptr, x({34, 35, 36, 37})},
      {"vertical contour", 37, kContour, C::FixedFilter, 2, nullptr, x({34, 35, 36, 37})},
      {"Blur (gaussian 3x3)", 38, kContour, C::FixedFilter, 6, nullptr, x({38})},
      {"Blur", 99, kContour, C::Blur, 0, nullptr, solo},
      {"Sharpen/Blur", 26, kContour, C::BlurSharp, 0, nullptr, solo},
      {"Vertical symmetry", 1, kSymmetry, C::Old, 0, nullptr, x({1, 2, 3})},
      {"Horizontal symmetry", 2, kSymmetry, C::Old, 0, nullptr, x({1, 2, 3})},
      {"Vert. & horiz. symmetry", 3, kSymmetry, C::Old, 0, nullptr, x({1, 2, 3})},
      {"Vertical mirror", 4, kSymmetry, C::Old, 0, nullptr, x({4, 5, 6})},
      {"Horizontal mirror", 5, kSymmetry, C::Old, 0, nullptr, x({4, 5, 6})},
      {"Vert. & horiz. mirror", 6, kSymmetry, C::Old, 0, nullptr, x({4, 5, 6})},
      {"Gray", 15, kColour, C::Old, 0, nullptr, x({15})},
      {"Color Correction", 118, kColour, C::ColorCorrect, 0, nullptr, solo},
      {"Inverse", 16, kColour, C::Old, 0, nullptr, x({16})},
      {"Digitize 1", 17, kColour, C::Old, 0, nullptr, x({17})},
      {"Digitize 2", 18, kColour, C::Old, 0, nullptr, x({18})},
      {"Digitize 3", 19, kColour, C::Old, 0, nullptr, x({19})},
      {"Wrong color 1", 20, kColour, C::Old, 0, nullptr, x({20})},
      {"Wrong color 2", 21, kColour, C::Old, 0, nullptr, x({21})},
      {"Wrong color 3", 22, kColour, C::Old, 0, nullptr, x({22})},
      {"Stroboscope - 4 beats", 39, kPlayspeed, C::Stroboscope, 4, nullptr, playspeed},
      {"Stroboscope - 2 beats", 40, kPlayspeed, C::Stroboscope, 3, nullptr, playspeed},
      {"Stroboscope - beat", 41, kPlayspeed, C::Stroboscope, 2, nullptr, playspeed},
      {"Stroboscope - half beat", 42, kPlayspeed, C::Stroboscope, 1, nullptr, playspeed},
      {"Still image", 58, kPlayspeed, C::Stroboscope, 0, nullptr, playspeed},
      {"BPM stroboscope", 127, kPlayspeed, C::MarkerStrob, 0, nullptr, playspeed},
      {"Half speed", 7, kPlayspeed, C::Dummy, 0, nullptr, playspeed},
      {"Double speed", 8, kPlayspeed, C::Dummy, 0, nullptr, playspeed},
      {"Play backwards", 9, kPlayspeed, C::Dummy, 0, nullptr, playspeed},
      {"Sand - light", 45, kGeometric, C::Remap, 2, nullptr, x({45, 46, 47})},
      {"Sand - medium", 46, kGeometric, C::Remap, 7, nullptr, x({45, 46, 47})},
      {"Sand - strong", 47, kGeometric, C::Remap, 15, nullptr, x({45, 46, 47})},
      {"Whirlpool", 49, kGeometric, C::Remap, 14000, nullptr, solo},
      {"Fisheye", 48, kGeometric, C::Remap, 10, nullptr, solo},
      {"Concave mirror", 50, kGeometric, C::Remap, 6000, nullptr, solo},
      {"Concave mirror - smooth", 97, kGeometric, C::Remap, 6000, nullptr, solo},
      {"Pseudo 3D", 103, kGeometric, C::PlaneRemap, 155, nullptr, solo},
      {"Rainbow", 51, kColour, C::Palette, 0, "Palette\\Rainbow.bmp", solo},
      {"Chrom", 52, kColour, C::Palette, 0, "Palette\\Chrom.bmp", solo},
      {"Fire", 53, kColour, C::Palette, 0, "Palette\\Fire.bmp", solo},
      {"Neon colors", 54, kColour, C::Palette, 0, "Palette\\Graun.bmp", solo},
      {"Nova", 56, kColour, C::Palette, 0, "Palette\\Nova.bmp", solo},
      {"Mercury", 57, kColour, C::Palette, 0, "Palette\\Quecksilber.bmp", solo},
      {"Musicolors", 113, kColour, C::ParamPalette, 0, nullptr, solo},
      {"next color", 125, kColour, C::ShiftPalette, 1, nullptr, x({125, 126})},
      {"prev color", 126, kColour, C::ShiftPalette, -1, nullptr, x({125, 126})},
      {"color fade 1", 104, kColour, C::ColourFade, 1, nullptr, fades},
      {"color fade 2", 106, kColour, C::ColourFade, 4, nullptr, fades},
      {"color fade 3", 107, kColour, C::ColourFade, 10, nullptr, fades},
      {"color fade 4", 108, kColour, C::ColourFade, 30, nullptr, fades},
      {"color enhance 1", 115, kColour, C::ColourEnhance, 5, nullptr, x({104, 106, 107})},
      {"color enhance 2", 116, kColour, C::ColourEnhance, 10, nullptr, x({104, 106, 107})},
      {"color enhance 3", 114, kColour, C::ColourEnhance, 30, nullptr, x({104, 106, 107})},
      {"Echo", 43, kEcho, C::Echo, 0, nullptr, solo},
      {"Motion detection 1", 44, kEcho, C::MotionDetect, 0, "Palette\\Radar.bmp", solo},
      {"Delete photo", 59, kEcho, C::MotionDetect, 1, "Palette\\Echo5.bmp", solo},
      {"Wipe", 60, kEcho, C::MotionDetect, 2, "Palette\\Echo2.bmp", solo},
      {"Red trace", 98, kEcho, C::MotionDetect, 3, "Palette\\Echo2.bmp", solo},
      {"pure MotionDetect", 61, kEcho, C::MotionDetect, 4, "Palette\\Echo4.bmp", solo},
      {"Red channel", 100, kEcho, C::ColourChannel, 0, nullptr, x({100, 101, 102})},
      {"Blue channel", 101, kEcho, C::ColourChannel, 1, nullptr, x({100, 101, 102})},
      {"Green channel", 102, kEcho, C::ColourChannel, 2, nullptr, x({100, 101, 102})},
      {"Fire (low resolution)", 10, kGeometric, C::Fire, 2, nullptr, solo},
      {"Fire (high resolution)", 11, kGeometric, C::Fire, 1, nullptr, solo},
      {"Brightness", 14, kGeometric, C::GammaCorrect, 4, nullptr, solo},
      {"Contrast", 13, kGeometric, C::GammaCorrect, 1, nullptr, solo},
      {"Gamma correction", 12, kColour, C::GammaCorrect, 0, nullptr, solo},
      {"Sepia", 24, kColour, C::Palette, 1, "Palette\\Sepia.bmp", solo},
      {"Shadow", 128, kColour, C::GammaCorrect, 2, nullptr, solo},
      {"Bright ranges", 130, kColour, C::GammaCorrect, 3, nullptr, solo},
      {"Mid", 129, kColour, C::GammaCorrect, 5, nullptr, solo},
      {"Color in", 131, kColour, C::Hsv, 0, nullptr, solo},
      {"Color temperature", 132, kColour, C::ColorTemperature, 0, nullptr, solo},
  };
}

struct CatalogueState {
  // Owned: the effects and groups themselves stay in the process-wide lists.
  std::vector<std::unique_ptr<CVidEff>> effects;
  std::vector<std::unique_ptr<CVidEffGroup>> groups;
  // One map builder per distortion entry: none is shared.
  std::vector<std::unique_ptr<CIplEffectMaps>> maps;
  std::vector<const char*> skipped;
  VisualPresetObjects visuals;
};

// The map builder of a distortion entry, by its bit.
std::unique_ptr<CIplEffectMaps> MakeMaps(int bit) {
  switch (bit) {
    case 45:
    case 46:
    case 47: return std::unique_ptr<CIplEffectMaps>(new (std::nothrow) CIplExplodeMaps);
    case 49: return std::unique_ptr<CIplEffectMaps>(new (std::nothrow) CIplWhirlpoolMaps);
    case 48: return std::unique_ptr<CIplEffectMaps>(new (std::nothrow) CIplFisheyeMaps);
    case 50: return std::unique_ptr<CIplEffectMaps>(new (std::nothrow) CIplBonusMaps(0.5f));
    case 97: return std::unique_ptr<CIplEffectMaps>(new (std::nothrow) CIplBonusMaps(0.02f));
    case 103: return std::unique_ptr<CIplEffectMaps>(new (std::nothrow) CIplPlaneProjection);
    default: return nullptr;
  }
}

// The motion detection entries' records, by the entry's value.
CMotionDetectRecord MotionRecord(const EntrySpec& entry) {
  static constexpr struct {
    BYTE shift;
    int32_t clamp;
    uint16_t maximum;
    int32_t offset;
  } kRecords[] = {{0, 0, 800, 50}, {1, 1, 1000, 20}, {3, 1, 800, 5}, {0, 0, 2096, 80}, {5, 1, 800, 10}};
  const auto& r = kRecords[std::clamp(entry.value, 0, 4)];
  return CMotionDetectRecord{r.shift, r.clamp, r.maximum, r.offset, entry.palette};
}

// The effect of one entry, or null while its class is not part of the
// program (or memory ran out): the entry is then left out.
std::unique_ptr<CVidEff> Make(const EntrySpec& entry, const CVidEffDescriptor& d, CatalogueState& state) {
  if (entry.effectClass == C::Remap || entry.effectClass == C::PlaneRemap) {
    std::unique_ptr<CIplEffectMaps> maps = MakeMaps(entry.bit);
    if (!maps) return nullptr;
    std::unique_ptr<CVidEff> effect;
    if (entry.effectClass == C::Remap)
      effect.reset(new (std::nothrow) CRemapEffects(maps.get(), entry.value, d));
    else
      effect.reset(new (std::nothrow) CPlaneRemapEffect(static_cast<CIplPlaneProjection*>(maps.get()), entry.value, d));
    if (effect) state.maps.push_back(std::move(maps));
    return effect;
  }
  switch (entry.effectClass) {
    case C::Dummy: return std::unique_ptr<CVidEff>(new (std::nothrow) CDummyEffect(d));
    case C::Old: return std::unique_ptr<CVidEff>(new (std::nothrow) COldEffect(d));
    case C::Dilate: return std::unique_ptr<CVidEff>(new (std::nothrow) CIplDilate(d));
    case C::Erode: return std::unique_ptr<CVidEff>(new (std::nothrow) CIplErode(d));
    case C::Rotate: return std::unique_ptr<CVidEff>(new (std::nothrow) CRotate(entry.value, d));
    case C::FixedFilter: return std::unique_ptr<CVidEff>(new (std::nothrow) CIplFixedFilter(entry.value, d));
    case C::Blur: return std::unique_ptr<CVidEff>(new (std::nothrow) CBlurEffect(d));
    case C::BlurSharp: return std::unique_ptr<CVidEff>(new (std::nothrow) CBlurSharpEffect(d));
    case C::Palette:
      return std::unique_ptr<CVidEff>(new (std::nothrow) CPalEffects(CPaletteRecord{entry.palette, d, entry.value != 0}));
    case C::ParamPalette: return std::unique_ptr<CVidEff>(new (std::nothrow) CParamPalEffects(d));
    case C::ShiftPalette: return std::unique_ptr<CVidEff>(new (std::nothrow) CShiftParamPal(entry.value, d));
    case C::ColourFade: return std::unique_ptr<CVidEff>(new (std::nothrow) CFarbFade(d, entry.value));
    case C::ColourEnhance: return std::unique_ptr<CVidEff>(new (std::nothrow) CColorEnh(entry.value, d));
    case C::ColourChannel: return std::unique_ptr<CVidEff>(new (std::nothrow) CFarbKanal(entry.value, d));
    case C::Hsv: return std::unique_ptr<CVidEff>(new (std::nothrow) CHSVEffect(100, 0, 0, 1, d));
    case C::ColorCorrect: return std::unique_ptr<CVidEff>(new (std::nothrow) CColorCorrect(d));
    case C::GammaCorrect: return std::unique_ptr<CVidEff>(new (std::nothrow) CGammaCorrect(entry.value, d));
    case C::ColorTemperature: return std::unique_ptr<CVidEff>(new (std::nothrow) CColorTemperature(d));
    case C::Stroboscope: return std::unique_ptr<CVidEff>(new (std::nothrow) CStroboscop(entry.value, d));
    case C::MarkerStrob: return std::unique_ptr<CVidEff>(new (std::nothrow) CMarkerStrob(d));
    case C::MoveConstant: return std::unique_ptr<CVidEff>(new (std::nothrow) CMoveConstant(1, 1, d, entry.value));
    case C::Fire: return std::unique_ptr<CVidEff>(new (std::nothrow) CFireEffect(entry.value, d));
    case C::Echo: return std::unique_ptr<CVidEff>(new (std::nothrow) CVidEffEcho(d));
    case C::MotionDetect: return std::unique_ptr<CVidEff>(new (std::nothrow) CMotionDetect(MotionRecord(entry), d));
    default: return nullptr;
  }
}

// Never destroyed: effects left at exit (the engine thread did not end)
// must not leave lists whose locks are already gone.
CatalogueState& State() {
  static CatalogueState* const state = new CatalogueState;
  return *state;
}

}  // namespace

const std::vector<EntrySpec>& Entries() {
  static const std::vector<EntrySpec> entries = MakeEntries();
  return entries;
}

CEffectMask PhotoEffects() { return Bits({12, 13, 14, 24, 26, 118, 128, 129, 130, 131, 132}); }

}  // namespace effectcatalogue

int BuildEffectCatalogue() {
  using namespace effectcatalogue;
  CatalogueState& state = State();
  state.skipped.clear();
  if (auto* group = new (std::nothrow) CVidGroupIpl) {
    state.groups.emplace_back(group);
    CVidGroupIpl::SetCurrent(group);
  }
  if (auto* group = new (std::nothrow) CStroboscopEffectGroup) {
    state.groups.emplace_back(group);
    CStroboscopEffectGroup::SetCurrent(group);
  }
  for (const EntrySpec& entry : Entries()) {
    CVidEffDescriptor descriptor;
    descriptor.identity = entry.bit >= 0 ? Bits({entry.bit}) : CEffectMask(0);
    descriptor.name = entry.name;
    descriptor.category = entry.category;
    descriptor.second = entry.exclusion;
    std::unique_ptr<CVidEff> effect = Make(entry, descriptor, state);
    if (effect)
      state.effects.push_back(std::move(effect));
    else
      state.skipped.push_back(entry.name);
  }
  return BuildVisualPresets(state.visuals);
}

int DestroyEffectCatalogue() {
  using namespace effectcatalogue;
  CatalogueState& state = State();
  DestroyVisualPresets(state.visuals);
  CVidGroupIpl::SetCurrent(nullptr);
  CStroboscopEffectGroup::SetCurrent(nullptr);
  state.groups.clear();
  // Oldest first, each leaving the head of the effect list.
  for (std::unique_ptr<CVidEff>& effect : state.effects) effect.reset();
  state.effects.clear();
  state.maps.clear();
  return 1;
}

std::vector<const char*> SkippedCatalogueEntries() { return effectcatalogue::State().skipped; }
