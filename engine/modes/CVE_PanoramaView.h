#pragma once
// A wide panorama scrolled by dragging; a flick keeps it scrolling by
// itself in the flick's direction.

#include "engine/modes/CVideoEngineState.h"

class CVE_PanoramaView : public CVideoEngineState {
 public:
  explicit CVE_PanoramaView(CVideoEngine* engine);

  void OnMouseMove(UINT flags, int x, int y) override;
  void OnLButtonDown(UINT flags, int x, int y) override;
  void OnLButtonUp(UINT flags, int x, int y) override;
  int Enter(CVideoEngineState* previous) override;
  void UpdateCursor(UINT flags, int x, int y) override;

  POINT GetVelocity() const { return m_velocity; }
  // Tests run the clock themselves.
  void SetClock(DWORD (*clock)()) { m_clock = clock; }

 private:
  void SampleVelocity(int x, int y, bool reset);

  BYTE m_buttons = 0;
  POINT m_last{0, 0};
  POINT m_current{0, 0};
  POINT m_velocity{0, 0};
  POINT m_samplePoint{0, 0};
  DWORD m_sampleTime = 0;
  DWORD (*m_clock)();
};
