#pragma once
// The progress bar of the program: the LED bar meter with one channel,
// filled as far as the position lies into the range. A new position
// repaints only the band of LEDs that changed.

#include "skin/controls/peakmeter/CRV_PeakMeterCtrl.h"

class CRV_ProgressCtrl : public CRV_PeakMeterCtrl {
 public:
  CRV_ProgressCtrl();
  ~CRV_ProgressCtrl() override;

  // A maximum not above the minimum is stored as minimum + 1; the bar's
  // full scale is the length of the range, at least 1.
  void SetRange(int minimum, int maximum);
  // Clamped into the range; answers the previous position.
  int SetPos(int position);
  int GetPos() const { return m_position; }
  // Answers the previous step.
  int SetStep(int step);
  int GetRangeMinimum() const { return m_minimum; }
  int GetRangeMaximum() const { return m_maximum; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowPosition();

  int m_minimum = 0;
  int m_maximum = 0;
  int m_position = 0;
  int m_offset = 0;
  int m_step = 10;
};
