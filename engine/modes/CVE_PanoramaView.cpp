/*
 * Scrolls the panorama sideways with the left drag and lets it run on after a flick. The press
 * stops any running scroll and restarts the speed measurement, moves scroll by the pointer's step,
 * and the release turns the last measured speed into an automatic scroll.
 */
#include "engine/modes/CVE_PanoramaView.h"

#include "engine/core/CVideoEngine.h"
#include "engine/modes/ModeCursors.h"
#include "foundation/usage/CCRMInt.h"
#include "platform/kernel/Time.h"

namespace {

constexpr UINT kPanoramaViewUsageCategory = 21;
constexpr DWORD kSampleMs = 30;
constexpr int kFlickDivisor = 60;

DWORD SystemTicks() { return timeGetTime(); }

}  // namespace

CVE_PanoramaView::CVE_PanoramaView(CVideoEngine* engine) : CVideoEngineState(engine), m_clock(&SystemTicks) {
  m_modeId = kPanorama;
  m_kind = 0;
  if (HCURSOR cursor = LoadModeCursor(1058)) m_cursor = cursor;
}

void CVE_PanoramaView::SampleVelocity(int x, int y, bool reset) {
  const DWORD t = m_clock();
  if (reset) {
    m_velocity = POINT{0, 0};
    m_samplePoint = POINT{x, y};
    m_sampleTime = t;
    return;
  }
  // Unsigned subtraction stays right when the tick counter wraps to zero.
  const DWORD elapsed = t - m_sampleTime;
  // Closer samples are skipped and the older one kept, which steadies the speed and keeps the
  // divisor above zero. Moving 60 pixels in 40 ms gives 1500 pixels per second.
  if (elapsed <= kSampleMs) return;
  m_velocity = POINT{static_cast<LONG>((x - m_samplePoint.x) * 1000L / static_cast<long>(elapsed)),
                     static_cast<LONG>((y - m_samplePoint.y) * 1000L / static_cast<long>(elapsed))};
  m_samplePoint = POINT{x, y};
  m_sampleTime = t;
}

void CVE_PanoramaView::OnLButtonDown(UINT flags, int x, int y) {
  m_buttons |= 1;
  m_last = m_current = POINT{x, y};
  SampleVelocity(x, y, true);
  if (m_engine) m_engine->StartPanoramaScroll(false, 0, 0);
  CVideoEngineState::OnLButtonDown(flags, x, y);
}

void CVE_PanoramaView::OnMouseMove(UINT flags, int x, int y) {
  if (m_buttons & 1) {
    SampleVelocity(x, y, false);
    m_current = POINT{x, y};
    if (m_engine) {
      // Previous minus current: a drag 10 pixels to the right scrolls by -10.
      m_engine->ScrollPanorama(m_last.x - m_current.x);
      m_engine->SetRedraw();
    }
    m_last = m_current;
  }
  CVideoEngineState::OnMouseMove(flags, x, y);
}

void CVE_PanoramaView::OnLButtonUp(UINT flags, int x, int y) {
  if (m_buttons & 1) {
    SampleVelocity(x, y, false);
    // A speed of 1500 gives 25. Anything under 60 pixels per second truncates to 0 and starts no
    // scroll; a leftward flick keeps its negative sign.
    const int d = m_velocity.x / kFlickDivisor;
    if (m_engine) {
      if (d >= 1)
        m_engine->StartPanoramaScroll(true, 1, d);
      else if (d <= -1)
        m_engine->StartPanoramaScroll(true, 0, d);
    }
    m_buttons &= static_cast<BYTE>(~1);
  }
  CVideoEngineState::OnLButtonUp(flags, x, y);
}

void CVE_PanoramaView::UpdateCursor(UINT, int, int) {
  if (HCURSOR cursor = LoadModeCursor((m_buttons & 1) ? 1231 : 678)) m_cursor = cursor;
}

int CVE_PanoramaView::Enter(CVideoEngineState*) {
  m_switchRequested = 0;
  // Static, so all instances share one counter, created on the first entry.
  static CCRMInt counter(kPanoramaViewUsageCategory, "PanoramaAutoStart", 1);
  ++counter;
  return 1;
}
