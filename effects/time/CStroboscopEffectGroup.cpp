/*
 * Begin clears the hold and remembers the layer's effect block, effects set the hold through
 * GetCurrent, and End writes it into the block and forgets the block.
 */
#include "effects/time/CStroboscopEffectGroup.h"

#include <atomic>

#include "effects/core/CEffectBlock.h"

namespace {

std::atomic<CStroboscopEffectGroup*> g_current{nullptr};

CEffectMask StroboscopeGroupMask() { return CEffectMask(0x10); }

}  // namespace

CStroboscopEffectGroup::CStroboscopEffectGroup() : CVidEffGroup(StroboscopeGroupMask()) {}

CStroboscopEffectGroup::~CStroboscopEffectGroup() {
  CStroboscopEffectGroup* self = this;
  // Withdraws the published pointer only if it still names this group, so a successor stays
  // published.
  g_current.compare_exchange_strong(self, nullptr);
}

void CStroboscopEffectGroup::Begin(BYTE*, int, int, int, int, CVidParam*, CEffectBlock* setup) {
  m_setup = setup;
  m_hold = 0;
}

void CStroboscopEffectGroup::End() {
  if (m_setup) (*m_setup)[effectblock::kDoNotDraw] = m_hold;
  m_setup = nullptr;
}

CStroboscopEffectGroup* CStroboscopEffectGroup::GetCurrent() { return g_current.load(); }
void CStroboscopEffectGroup::SetCurrent(CStroboscopEffectGroup* group) { g_current = group; }
