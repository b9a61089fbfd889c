/*
 * Creates the interactive effects, each with its own identity bit, and owns them in one list.
 * Restart finds the swirls and the ripple in it by their type, so it depends on neither position
 * nor count; the glow is passed over.
 */
#include "effects/distort/InteractiveEffects.h"

#include <new>

#include "effects/distort/CMouseDisplace.h"
#include "effects/distort/CMouseIsoSpeed.h"
#include "effects/distort/CMouseResponse.h"

namespace {

CVidEffDescriptor Entry(int bit, const char* name) {
  CVidEffDescriptor d;
  d.identity = CEffectMask(0);
  // The mask is made of 32-bit words: bit 105 is bit 9 of word 3.
  d.identity.SetWord(bit / 32, 1u << (bit % 32));
  d.name = name;
  d.category = "Interactive";
  return d;
}

}  // namespace

InteractiveEffects::InteractiveEffects() {
  const auto add = [this](CVidEff* effect) {
    // A failed allocation gives null and is left out, so the list can be shorter.
    if (effect) effects.emplace_back(effect);
  };
  add(new (std::nothrow) CMouseResponse(Entry(105, "Paint Mouse Response")));
  add(new (std::nothrow) CMouseDisplace(0.8f, 1.04f, 20, 2.0f, Entry(109, "Mouse Displace A")));
  add(new (std::nothrow) CMouseDisplace(0.95f, 3.0f, 100, -0.03f, Entry(110, "Mouse Displace B")));
  add(new (std::nothrow) CMouseDisplace(1.04f, 0.8f, 100, 0.03f, Entry(111, "Mouse Displace C")));
  add(new (std::nothrow) CMouseIsoSpeed(Entry(112, "Mouse IsoSpeed")));
}

// Defined here because deleting the effects needs the complete CVidEff, which the header only
// declares.
InteractiveEffects::~InteractiveEffects() = default;

void InteractiveEffects::Restart() {
  for (const std::unique_ptr<CVidEff>& effect : effects) {
    if (auto* displace = dynamic_cast<CMouseDisplace*>(effect.get())) displace->Restart();
    if (auto* ripple = dynamic_cast<CMouseIsoSpeed*>(effect.get())) ripple->Restart();
  }
}
