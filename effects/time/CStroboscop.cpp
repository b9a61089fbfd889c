/*
 * Lets one frame per context through in each tempo-based period and holds the others. Process
 * passes the inverse of IsDue to the current stroboscope group, if there is one.
 */
#include "effects/time/CStroboscop.h"

#include <algorithm>

#include "effects/core/CEffectBlock.h"
#include "effects/core/PlayingSong.h"
#include "effects/time/CStroboscopEffectGroup.h"
#include "platform/kernel/Time.h"

CStroboscop::CStroboscop(int exponent, const CVidEffDescriptor& descriptor)
    : CVidEff(descriptor), m_multiplier(exponent < 1 ? 0 : 1 << std::min(exponent - 1, 16)) {
  m_groupMask = CEffectMask(0x14);
}

bool CStroboscop::IsDue(int contextId) {
  if (m_multiplier == 0) return false;
  const double tempo = effects::GetSongTempo();
  const uint32_t now = timeGetTime();
  if (!m_started) {
    m_started = 1;
    m_periodStart = now;
  }
  Context* context = nullptr;
  for (Context& c : m_contexts)
    if (c.id == contextId) context = &c;
  if (!context) {
    // A new context starts due, so its first frame gets through.
    m_contexts.push_back(Context{contextId, 1, 0});
    context = &m_contexts.back();
  }
  // At tempo 120 the base is 62 ms, cut from 62.5 before multiplying, so multiplier 4 gives 248.
  const uint32_t period = static_cast<uint32_t>(static_cast<int64_t>(7500.0 / tempo) * m_multiplier);
  // Unsigned subtraction stays correct when the timer wraps.
  if (now - m_periodStart >= period) {
    for (Context& c : m_contexts) c.due = 1;
    m_periodStart = now;
  }
  if (context->due) {
    context->due = 0;
    context->skipped = 0;
    return true;
  }
  ++context->skipped;
  return false;
}

void CStroboscop::Process(BYTE*, int, int, int, int contextId, CVidParam*) {
  if (CStroboscopEffectGroup* group = CStroboscopEffectGroup::GetCurrent()) group->SetHold(IsDue(contextId) ? 0 : 1);
}

void CStroboscop::OnTriggerOff(void* argument) {
  if (auto* block = static_cast<CEffectBlock*>(argument)) (*block)[effectblock::kDoNotDraw] = 0;
}
