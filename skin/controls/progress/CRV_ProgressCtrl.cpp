#include "skin/controls/progress/CRV_ProgressCtrl.h"

#include <algorithm>

CRV_ProgressCtrl::CRV_ProgressCtrl() = default;

CRV_ProgressCtrl::~CRV_ProgressCtrl() {
  if (GetSafeHwnd()) DestroyWindow();
}

void CRV_ProgressCtrl::SetRange(int minimum, int maximum) {
  m_minimum = minimum;
  m_maximum = maximum > minimum ? maximum : minimum + 1;
  // The bar shows position - offset against the full scale, so the offset is
  // the minimum whatever its sign, and an empty range still has a scale.
  m_offset = minimum;
  const long long span = static_cast<long long>(maximum) - minimum;
  SetMaximum(static_cast<float>(std::max<long long>(1, span)));
  if (GetSafeHwnd()) {
    InvalidateRect(nullptr, TRUE);
    UpdateWindow();
  }
}

int CRV_ProgressCtrl::SetPos(int position) {
  const int previous = m_position;
  m_position = std::clamp(position, m_minimum, m_maximum);
  ShowPosition();
  if (GetSafeHwnd()) UpdateWindow();
  return previous;
}

int CRV_ProgressCtrl::SetStep(int step) {
  const int previous = m_step;
  m_step = step;
  return previous;
}

void CRV_ProgressCtrl::ShowPosition() {
  SetLevel(static_cast<float>(static_cast<long long>(m_position) - m_offset), false, 0, true);
}

LRESULT CRV_ProgressCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The bar follows the position before the meter paints it.
  if (message == WM_PAINT) ShowPosition();
  return CRV_PeakMeterCtrl::WindowProc(message, wParam, lParam);
}
