/*
 * Builds the host, the group, the automatic visual with its preset list and the two step switches,
 * and tears them down again. VisualPresetObjects owns them all, while the static current pointers
 * let them find each other at run time.
 */
#include "effects/visual/VisualPresets.h"

#include <cstdio>
#include <initializer_list>
#include <new>
#include <string>

#include "effects/visual/CAutomaticVisual.h"
#include "effects/visual/CVisualAutomaticSwitch.h"
#include "effects/visual/CVisualEffectGroup.h"
#include "effects/visual/IVisualiserHost.h"

namespace {

const char kCategory[] = "Audio visualization effects";
const char kPrefix[] = "Visualizer - ";

// Visualisers are numbered from mask bit 64, effects by their plain bit: visualiser 12 is bit 76,
// word 2 bit 12, and effect 50 is word 1 bit 18. CAutomaticVisual passes on word 2 alone.
CEffectMask Selection(std::initializer_list<int> visualisers, std::initializer_list<int> effects) {
  CEffectMask mask(0);
  const auto set = [&](int bit) { mask.SetWord(bit / 32, mask.Word(bit / 32) | (1u << (bit % 32))); };
  for (int i : visualisers) set(64 + i);
  for (int bit : effects) set(bit);
  return mask;
}

CVidEffDescriptor VisualPresetsEntry(int bit, const char* name) {
  CVidEffDescriptor d;
  d.identity = Selection({}, {bit});
  d.name = name;
  d.category = kCategory;
  return d;
}

// Order matters: the first entry is where a restart begins and where timed stepping resumes after
// manual steps.
void AddPresets(CAutomaticVisual& automatic) {
  automatic.AddPreset("Floating", Selection({0, 2, 8}, {}), 15000);
  automatic.AddPreset("Wasp", Selection({3, 6, 8}, {}), 15000);
  automatic.AddPreset("SpaceFlight 1", Selection({1, 5, 6, 12}, {50}), 15000);
  automatic.AddPreset("Inferno", Selection({9, 11}, {}), 15000);
  automatic.AddPreset("Big Bang", Selection({5, 8}, {}), 5000);
  automatic.AddPreset("Big Bang Bubble", Selection({3, 5, 8}, {}), 10000);
  automatic.AddPreset("SpecSpiral", Selection({5, 10}, {}), 15000);
  automatic.AddPreset("Psycho", Selection({5, 10, 11}, {43}), 15000);
  automatic.AddPreset("Rhythm", Selection({3, 9, 11}, {}), 15000);
  automatic.AddPreset("Wave", Selection({0, 1, 8}, {}), 15000);
  automatic.AddPreset("Sandstorm", Selection({0, 1, 2, 9}, {45}), 15000);
  automatic.AddPreset("Psycho", Selection({10, 11}, {43}), 15000);
  automatic.AddPreset("SpaceFlight", Selection({2, 4, 5}, {43}), 15000);
  for (int n = 1; n <= 6; ++n) {
    char name[64];
    std::snprintf(name, sizeof name, "%s - %i", "Worms all Around", n);
    automatic.AddPreset(name, Selection({3, 6, 8, 12}, {}), 5000);
  }
  automatic.AddPreset("Glitz", Selection({1, 2, 3}, {43}), 15000);
  automatic.AddPreset("Kaleidoscope", Selection({0, 3, 8, 11}, {3}), 15000);
}

}  // namespace

// A failed allocation leaves out that object and the rest is still built, so the result is 1
// either way.
int BuildVisualPresets(VisualPresetObjects& objects) {
  if (auto* host = new (std::nothrow) CVisualHost) {
    objects.host.reset(host);
    host->Create();
    // Published only after Create has returned, so nobody finds the host earlier through
    // GetCurrent.
    IVisualiserHost::SetCurrent(host);
  }
  if (auto* group = new (std::nothrow) CVisualEffectGroup) {
    objects.group.reset(group);
    CVisualEffectGroup::SetCurrent(group);
  }
  const std::string automaticName = std::string(kPrefix) + "Automatic";
  if (auto* automatic = new (std::nothrow) CAutomaticVisual(VisualPresetsEntry(62, automaticName.c_str()))) {
    objects.effects.emplace_back(automatic);
    CAutomaticVisual::SetCurrent(automatic);
    automatic->SetEnvelope(0, 0, 255, 0);
    AddPresets(*automatic);
  }
  const std::string next = std::string(kPrefix) + "Next Visualizer";
  const std::string previous = std::string(kPrefix) + "Previous Visualizer";
  if (auto* forward = new (std::nothrow) CVisualAutomaticSwitch(0, VisualPresetsEntry(63, next.c_str())))
    objects.effects.emplace_back(forward);
  if (auto* back = new (std::nothrow) CVisualAutomaticSwitch(1, VisualPresetsEntry(96, previous.c_str())))
    objects.effects.emplace_back(back);
  return 1;
}

// The automatic and group pointers are cleared before their objects go, so GetCurrent cannot
// return a destroyed one. Effects go first, then the group, then the host they report to.
void DestroyVisualPresets(VisualPresetObjects& objects) {
  CAutomaticVisual::SetCurrent(nullptr);
  CVisualEffectGroup::SetCurrent(nullptr);
  for (std::unique_ptr<CVidEff>& effect : objects.effects) effect.reset();
  objects.effects.clear();
  objects.group.reset();
  // Another host may have been registered since, and its pointer must stay.
  if (objects.host && IVisualiserHost::GetCurrent() == objects.host.get()) IVisualiserHost::SetCurrent(nullptr);
  objects.host.reset();
}
