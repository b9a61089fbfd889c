#pragma once
// A zoomed view: the left button pans the picture, a Ctrl drag zooms
// further into a rectangle, a double click returns to the whole picture.

#include "engine/modes/CVE_NormalMode.h"

class CVE_ZoomMode : public CVE_NormalMode {
 public:
  explicit CVE_ZoomMode(CVideoEngine* engine);

  void OnMouseMove(UINT flags, int x, int y) override;
  void OnLButtonDown(UINT flags, int x, int y) override;
  void OnLButtonUp(UINT flags, int x, int y) override;
  void OnButtonDblClk(UINT flags, int x, int y) override;
  int Enter(CVideoEngineState* previous) override;
  int Leave() override;
  int HitTestText(int, int) override { return 0; }

  bool IsPanning() const { return m_panning != 0; }

 private:
  void Notified() override;
  void PanTo(int x, int y);

  int m_panning = 0;
  BYTE m_panButtons = 0;
  POINT m_last{0, 0};
  POINT m_start{0, 0};
};
