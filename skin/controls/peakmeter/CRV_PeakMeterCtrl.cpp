#include "skin/controls/peakmeter/CRV_PeakMeterCtrl.h"

#include <algorithm>
#include <cmath>

#include "skin/core/listeners/CRV_Sender.h"

CRV_PeakMeterCtrl::CRV_PeakMeterCtrl()
    : Maximum(&m_meter, &CRV_PeakMeterCtrl::GetMaximum, &CRV_PeakMeterCtrl::SetMaximum),
      LogFloor(&m_meter, &CRV_PeakMeterCtrl::GetLogFloor, &CRV_PeakMeterCtrl::SetLogFloor),
      LogCeiling(&m_meter, &CRV_PeakMeterCtrl::GetLogCeiling, &CRV_PeakMeterCtrl::SetLogCeiling),
      HighLevel(&m_meter, &CRV_PeakMeterCtrl::GetHighLevel, &CRV_PeakMeterCtrl::SetHighLevel),
      LowLevel(&m_meter, &CRV_PeakMeterCtrl::GetLowLevel, &CRV_PeakMeterCtrl::SetLowLevel),
      ChannelCount(&m_meter, &CRV_PeakMeterCtrl::GetChannelCount, &CRV_PeakMeterCtrl::SetChannelCount),
      BarLevels(&m_meter, &CRV_PeakMeterCtrl::GetBarLevels) {
  m_meter = this;
}

template <typename T>
void CRV_PeakMeterCtrl::Store(T& field, T value, int property) {
  if (field == value) return;
  field = value;
  FirePropertyChanged(CRV_Sender(this, GetControlId()), property);
}

void CRV_PeakMeterCtrl::SetMaximum(float maximum) { Store(m_maximum, std::fabs(maximum), PROPERTY_MAXIMUM); }
void CRV_PeakMeterCtrl::SetLogFloor(float decibels) { Store(m_logFloor, decibels, PROPERTY_LOGFLOOR); }
void CRV_PeakMeterCtrl::SetLogCeiling(float decibels) { Store(m_logCeiling, decibels, PROPERTY_LOGCEILING); }
void CRV_PeakMeterCtrl::SetHighLevel(int level) { Store(m_highLevel, level, PROPERTY_HIGHLEVEL); }
void CRV_PeakMeterCtrl::SetLowLevel(int level) { Store(m_lowLevel, level, PROPERTY_LOWLEVEL); }

void CRV_PeakMeterCtrl::SetChannelCount(short count) {
  Store(m_channels, static_cast<short>(std::clamp<int>(count, 1, kMaxBars)), PROPERTY_CHANNELCOUNT);
}

void CRV_PeakMeterCtrl::SetBarLevel(int bar, tagsRVPMBarLevel level) {
  if (bar < 0 || bar >= kMaxBars) return;
  m_levels[bar] = level;
  FirePropertyChanged(CRV_Sender(this, GetControlId()), PROPERTY_BARLEVELS);
}
