#pragma once
// What an open edit copy remembers: the unchanged effect it stands in for,
// and where it took that effect's place (a chain or a variable).

#include <cstdint>

class CAudioEffect;
class CAudioEffChain;

struct AudioEffectEditRecord {
  // One reference each.
  CAudioEffect* backup = nullptr;
  CAudioEffChain* chain = nullptr;
  // Not owned.
  CAudioEffect** target = nullptr;
  // Non-zero: a duplication for editing closes the edit and shares the copy.
  int32_t closeOnDuplicate = 0;
};
