/*
 * Plays the preset list from the rendering thread's Process, while other callers only leave
 * requests in the atomics m_pending and m_enabled. Process takes the request, lets Show set the
 * preset and its end time, then passes the preset's visualisers to the current group.
 */
#include "effects/visual/CAutomaticVisual.h"

#include <atomic>

#include "effects/visual/CVisualEffectGroup.h"
#include "platform/kernel/Time.h"

namespace {
std::atomic<CAutomaticVisual*> g_automaticVisualCurrent{nullptr};
}  // namespace

CAutomaticVisual::CAutomaticVisual(const CVidEffDescriptor& descriptor) : CVidEff(descriptor) {
  m_groupMask = CEffectMask(0x4);
}

CAutomaticVisual::~CAutomaticVisual() {
  CAutomaticVisual* self = this;
  // Clears the pointer only if it still names this object, so a successor stays published.
  g_automaticVisualCurrent.compare_exchange_strong(self, nullptr);
}

void CAutomaticVisual::AddPreset(const char* name, const CEffectMask& selection, int32_t duration) {
  m_presets.push_back(Preset{selection, duration, name});
}

// The first preset comes with the rendering thread's next frame: it alone
// moves the switch time.
void CAutomaticVisual::Restart() {
  m_enabled = 1;
  m_pending = kRestart;
}

// There is one request slot: a second request before the next frame replaces the first.
void CAutomaticVisual::RequestForward() {
  m_pending = 1;
  m_enabled = 0;
}

void CAutomaticVisual::RequestBack() {
  m_pending = 2;
  m_enabled = 0;
}

void CAutomaticVisual::Show(int preset, uint32_t now) {
  m_current = preset;
  m_nextSwitch = now + static_cast<uint32_t>(m_presets[static_cast<size_t>(preset)].duration);
}

void CAutomaticVisual::Process(BYTE*, int, int, int, int, CVidParam*) {
  if (m_presets.empty()) return;
  const int count = static_cast<int>(m_presets.size());
  const uint32_t now = timeGetTime();
  if (m_current < 0) {
    m_enabled = 1;
    Show(0, now);
  } else if (const int32_t step = m_pending.exchange(0); step == kRestart) {
    Show(0, now);
  } else if (step) {
    // Adding count keeps the backward step from going negative: with 3 presets, 0 steps back to 2.
    Show(step == 1 ? (m_current + 1) % count : (m_current + count - 1) % count, now);
    if (m_current == 0) m_enabled = 1;
  } else if (m_enabled && static_cast<int32_t>(now - m_nextSwitch) >= 0) {
    // The signed difference in the test above stays right when the millisecond clock wraps.
    Show((m_current + 1) % count, now);
  }
  if (CVisualEffectGroup* group = CVisualEffectGroup::GetCurrent())
    group->Request(m_presets[static_cast<size_t>(m_current)].selection.Word(2));
}

CAutomaticVisual* CAutomaticVisual::GetCurrent() { return g_automaticVisualCurrent.load(); }
void CAutomaticVisual::SetCurrent(CAutomaticVisual* automatic) { g_automaticVisualCurrent = automatic; }
