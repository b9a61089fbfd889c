#pragma once
// Applies the registered effects to the engine's frames. Render serves the
// running layers: per layer (context) it keeps the instances switched on,
// fades them with their envelopes, brackets the frame with the groups they
// need, applies the layer's parameter set and blends partly faded effects
// over the unprocessed frame. ApplyImmediate runs a mask at full strength,
// without state. The engine owns one processor.

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

#include "effects/core/CEffectMask.h"
#include "platform/base/WinTypes.h"

class CEffectBlock;
class CEffectParamSet;
class CVidEffInstance;
class CVidParam;

class CVidEffProcessor {
 public:
  static constexpr int kSlots = 4;

  CVidEffProcessor();
  ~CVidEffProcessor();
  CVidEffProcessor(const CVidEffProcessor&) = delete;
  CVidEffProcessor& operator=(const CVidEffProcessor&) = delete;

  void Render(const CEffectMask& active, BYTE* frame, int size, int width, int height, CVidParam* analysis,
              CEffectBlock* setup);
  // False when no effect is registered.
  bool ApplyImmediate(const CEffectMask& mask, BYTE* frame, int size, int width, int height, int contextId,
                      CVidParam* analysis, const CEffectParamSet* params);

  static void BroadcastTriggerOn(const CEffectMask& mask, void* argument);
  static void BroadcastTriggerOff(const CEffectMask& mask, void* argument);

  // The context id each slot serves (0 = free), for inspection.
  int32_t GetSlotId(int slot) const { return m_slotIds[slot]; }
  size_t GetInstanceCount(int slot) const { return m_slotLists[slot].size(); }

 private:
  using InstanceList = std::list<std::unique_ptr<CVidEffInstance>>;

  int ChooseSlot(CEffectBlock& setup);
  void ClearSlot(int slot);
  void ResizeMixBuffer(int width, int height);

  CEffectBlock* m_setup = nullptr;
  CEffectMask m_active;
  CEffectMask m_slotMasks[kSlots];
  int32_t m_slotIds[kSlots] = {};
  InstanceList m_slotLists[kSlots];
  int32_t m_idCounter = 0;
  int m_mixWidth = 0;
  int m_mixHeight = 0;
  std::vector<BYTE> m_mix;
  std::mutex m_lock;
};
