#pragma once
// The process-wide lists of effects and effect groups, in order of
// construction. Walks of the effect list hold its reader lock, so no effect
// goes away while it runs; construction and destruction hold the writer.

#include <vector>

class CEffectMask;
class CVidEff;
class CVidEffGroup;

namespace effects {

// The running index of the new effect: the count before it.
int RegisterEffect(CVidEff* effect);
void UnregisterEffect(CVidEff* effect);
void RegisterGroup(CVidEffGroup* group);
void UnregisterGroup(CVidEffGroup* group);

// Holds the effect list for reading while it lives.
class EffectListReader {
 public:
  EffectListReader();
  ~EffectListReader();
  EffectListReader(const EffectListReader&) = delete;
  EffectListReader& operator=(const EffectListReader&) = delete;
  const std::vector<CVidEff*>& Effects() const;
};

// The identities of all effects that exist: layers keep only slot masks
// that name one.
CEffectMask CatalogueMask();

// A copy of the group list, taken under its mutex.
std::vector<CVidEffGroup*> Groups();

}  // namespace effects
