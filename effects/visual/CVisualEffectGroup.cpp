/*
 * Gathers one frame's visualiser bits: Begin sets the starting value, Request adds bits, and End
 * passes the sum to the host. Requests must fall between the two, as Begin overwrites them.
 */
#include "effects/visual/CVisualEffectGroup.h"

#include <atomic>

#include "effects/core/CEffectBlock.h"
#include "effects/visual/CAutomaticVisual.h"
#include "effects/visual/IVisualiserHost.h"

namespace {

std::atomic<CVisualEffectGroup*> g_visualEffectGroupCurrent{nullptr};

// Words of the layer's effect block.
constexpr int kManualFlag = effectblock::kManualVisual;  // 161
constexpr int kVisualBits = 162;
constexpr int kVisualNumber = 163;

}  // namespace

CVisualEffectGroup::CVisualEffectGroup() : CVidEffGroup(CEffectMask(0x8)) {}

CVisualEffectGroup::~CVisualEffectGroup() {
  CVisualEffectGroup* self = this;
  g_visualEffectGroupCurrent.compare_exchange_strong(self, nullptr);
}

void CVisualEffectGroup::Begin(BYTE*, int, int, int, int, CVidParam*, CEffectBlock* setup) {
  // Without a block, the previous frame's values stay in force.
  if (!setup) return;
  m_manual = (*setup)[kManualFlag];
  m_manualNumber = (*setup)[kVisualNumber];
  m_requested = m_manual ? (*setup)[kVisualBits] : 0;
}

void CVisualEffectGroup::End() {
  if (!m_manual) {
    if (m_requested == 0) {
      // Only consecutive idle frames count, though manual frames between them leave the count as
      // it is. After a restart, three more are needed for the next.
      if (++m_idle >= 3) {
        if (CAutomaticVisual* automatic = CAutomaticVisual::GetCurrent()) automatic->Restart();
        m_idle = 0;
      }
    } else {
      m_idle = 0;
    }
  }
  if (IVisualiserHost* host = IVisualiserHost::GetCurrent()) {
    host->SetLayers(static_cast<uint32_t>(m_requested));
    // The block's number counts from 1 and the variant from 0, so 5 selects 4.
    if (m_manual) host->Select(11, static_cast<uint32_t>(m_manualNumber - 1));
  }
}

CVisualEffectGroup* CVisualEffectGroup::GetCurrent() { return g_visualEffectGroupCurrent.load(); }
void CVisualEffectGroup::SetCurrent(CVisualEffectGroup* group) { g_visualEffectGroupCurrent = group; }
