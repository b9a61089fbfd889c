/*
 * Turns the user's thumbnail size into one that fills the list's width, and moves the shown size
 * towards it. SetSize clamps and keeps the wish, FitToListWidth derives the current size from it,
 * and Animate, called repeatedly, brings the shown size along and tells the listeners. The slider
 * functions map sizes to positions and back with inverse curves.
 */
#include "thumbs/thumbnail/CThumbSizeUnit.h"

#include <algorithm>
#include <cmath>

#include "foundation/usage/CCRMInt.h"
#include "platform/kernel/Time.h"

namespace {
constexpr DWORD kThumbSizeUnitUserSettingsFlag = 4;
constexpr int kSpacing = 8;
constexpr UINT kUsageCategory = 9;
}  // namespace

CThumbSizeUnit::CThumbSizeUnit()
    : m_quantize("Setup", "ThumbsizeQuant", TRUE, kThumbSizeUnitUserSettingsFlag),
      m_thumbsize("Setup", "Thumbsize", 100, kThumbSizeUnitUserSettingsFlag),
      m_thumbsizeList("Setup", "ThumbsizeList", 48, kThumbSizeUnitUserSettingsFlag),
      m_lastTick(GetTickCount()) {
  // The stored setting can hold any number, while the slider's curve covers 30 to 310.
  m_thumbsize = std::clamp<int>(m_thumbsize, 30, 310);
  m_current = m_thumbsize;
  m_shown = m_thumbsize;
}

CThumbSizeUnit& CThumbSizeUnit::Instance() {
  static CThumbSizeUnit unit;
  return unit;
}

int CThumbSizeUnit::FitToListWidth(IThumbSizeList* list, BOOL notify, BOOL countUsage) {
  int width = 0;
  if (!m_quantize || !list || !list->GetThumbViewWidth(&width)) {
    m_current = m_thumbsize;
  } else {
    // With a width of 1000 and a wish of 100, 1000 / 108 gives 9 columns and 1000 / 9 - 8 a size
    // of 103. A narrow list still gets one column, and columns are added while the size exceeds
    // 310.
    int columns = std::max(1, width / (m_thumbsize + kSpacing));
    m_current = width / columns - kSpacing;
    while (m_current > 310) m_current = width / ++columns - kSpacing;
    if (countUsage) {
      static CCRMInt count(kUsageCategory, "ThumbnailSize_CountCounter");
      static CCRMInt sum(kUsageCategory, "ThumbnailSize_Sum");
      ++count;
      if (m_current > 0) sum += static_cast<UINT>(m_current);
    }
    if (list->GetThumbViewType() == kStripViewType) {
      // The strip view takes the new size at once, without animation and without telling the
      // listeners.
      m_shown = m_current;
      return 4;
    }
  }
  if (!notify) return 0;
  m_shown = m_current;
  Notify();
  return 0;
}

int CThumbSizeUnit::SetSize(int size, IThumbSizeList* list, BOOL notify) {
  m_thumbsize = std::clamp(size, 30, 310);
  if (list) return FitToListWidth(list, notify, FALSE);
  // Without a list only the target changes; the shown size follows through Animate.
  m_current = m_thumbsize;
  return 0;
}

void CThumbSizeUnit::SetFromSliderPos(float x) {
  // The exponent 0.5 is undone by squaring: position 0.5 gives 0.25 * 280 + 30 = 100, and the
  // added 0.5 rounds to the nearest pixel. SizeToSliderPos(100) leads back to 0.5.
  const double size = std::pow(static_cast<double>(x), 1.0 / m_exponent) * m_range + m_minimum + 0.5;
  SetSize(static_cast<int>(size), nullptr);
}

double CThumbSizeUnit::SizeToSliderPos(int size) const {
  const double part = (size - m_minimum) / m_range;
  return part <= 0 ? 0.0 : std::pow(part, m_exponent);
}

double CThumbSizeUnit::GetSliderStep(IThumbSizeList* list) const {
  int width = 0;
  if (!list || !list->GetThumbViewWidth(&width)) return 0.1;
  const int b = width / (m_thumbsize + kSpacing);
  if (b == 0) return 0.1;
  int d = width / b - kSpacing, e = 0;
  // The step spans two neighbouring column counts. For width 1000 and size 100, 9 columns give 103
  // and 8 give 117, about 0.047 on the slider; if one column fewer would pass 310, one more is
  // used instead.
  if (b >= 2 && width / (b - 1) - kSpacing <= 310) {
    e = width / (b - 1) - kSpacing;
  } else {
    e = d;
    d = width / (b + 1) - kSpacing;
  }
  return SizeToSliderPos(e) - SizeToSliderPos(d);
}

double CThumbSizeUnit::Animate() {
  const DWORD now = GetTickCount();
  if (static_cast<int>(m_shown) == m_current) {
    // Refreshed at rest too, so that idle time does not count towards the first step after a
    // change.
    m_lastTick = now;
    return m_shown;
  }
  // Unsigned subtraction stays right when the tick count wraps to zero.
  const DWORD dt = now - m_lastTick;
  m_lastTick = now;
  if (dt != 0) {
    // The step covers a share of the distance that depends on the time passed: 16 ms at rate 0.02
    // covers about 27 %. The least step of 0.2 lets the shown size arrive instead of creeping ever
    // closer.
    double step = (1.0 - std::exp(-static_cast<double>(m_rate) * dt)) * (m_current - m_shown);
    if (std::fabs(step) < 0.2) step = step < 0 ? -0.2 : 0.2;
    m_shown += step;
  }
  Notify();
  return m_shown;
}

void CThumbSizeUnit::Notify() {
  ForEachLocked([this](IThumbSizeListener* listener) { listener->OnThumbSizeChanged(this); });
}
