#pragma once
// The fixed set of real-time picture effects, each named by one bit of the
// effect mask. Those bits are stored in songs, setups and photo edits, so
// every entry keeps its bit whatever else is built. The engine thread builds
// the catalogue once, when the main window's handshake arrives, and tears it
// down when it ends; the effects live in the process-wide effect list.

#include <vector>

#include "effects/core/CEffectMask.h"

namespace effectcatalogue {

// Effect classes of the table.
enum class EffectClass {
  Dummy,
  Old,
  Dilate,
  Erode,
  MoveConstant,
  Rotate,
  FixedFilter,
  Blur,
  BlurSharp,
  ColorCorrect,
  Stroboscope,
  MarkerStrob,
  Remap,
  PlaneRemap,
  Palette,
  ParamPalette,
  ShiftPalette,
  ColourFade,
  ColourEnhance,
  Echo,
  MotionDetect,
  ColourChannel,
  Fire,
  GammaCorrect,
  Hsv,
  ColorTemperature,
};

struct EntrySpec {
  const char* name;
  int bit;  // -1: no bit
  const char* category;
  EffectClass effectClass;
  int value;            // the class-specific number (kind, filter, step, ...)
  const char* palette;  // palette file of the palette classes
  CEffectMask exclusion;
};

// The table in order: position k is the effect's running index.
const std::vector<EntrySpec>& Entries();
// The photo editor's effects, by bit (gamma, contrast, brightness, sepia,
// sharpen, colour correction, the selective ranges, HSV, temperature).
CEffectMask PhotoEffects();

}  // namespace effectcatalogue

// Builds the groups and the entries whose classes exist (an entry whose
// class is missing is skipped and every later one keeps its bit), then the
// visual presets. Returns 1.
int BuildEffectCatalogue();
// Deletes every group and effect (the engine object goes first, by its
// owner). Harmless without a build. Returns 1.
int DestroyEffectCatalogue();
// The names of the table entries that the last build left out.
std::vector<const char*> SkippedCatalogueEntries();
