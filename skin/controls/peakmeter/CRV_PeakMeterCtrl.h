#pragma once
// The LED level meter, so far the part its renderer reads: the scale
// (maximum, logarithmic floor and ceiling, high and low level), the number
// of bars and their levels, as typed properties that announce their changes.
// Its window, template and recoil come with the control itself.

#include "skin/core/controlbase/CRV_ControlBase.h"
#include "skin/render/IRVPeakMeterValues.h"

class CRV_PeakMeterCtrl : public CRV_ControlBase, public IRVPeakMeterValues {
 public:
  enum MeterProperty {
    PROPERTY_MAXIMUM = PROPERTY_FIRST_CONTROL,
    PROPERTY_LOGFLOOR,
    PROPERTY_LOGCEILING,
    PROPERTY_HIGHLEVEL,
    PROPERTY_LOWLEVEL,
    PROPERTY_CHANNELCOUNT,
    PROPERTY_BARLEVELS,
  };

  CRV_PeakMeterCtrl();

  float GetMaximum() const override { return m_maximum; }
  // The absolute value: a template's range may be given negative.
  virtual void SetMaximum(float maximum);
  float GetLogFloor() const override { return m_logFloor; }
  virtual void SetLogFloor(float decibels);
  float GetLogCeiling() const override { return m_logCeiling; }
  virtual void SetLogCeiling(float decibels);
  int GetHighLevel() const override { return m_highLevel; }
  virtual void SetHighLevel(int level);
  int GetLowLevel() const override { return m_lowLevel; }
  virtual void SetLowLevel(int level);
  short GetChannelCount() const override { return m_channels; }
  // Limited to 1-14.
  virtual void SetChannelCount(short count);
  const tagsRVPMBarLevel* GetBarLevels() const override { return m_levels; }
  // Bars outside 0-13 are ignored.
  void SetBarLevel(int bar, tagsRVPMBarLevel level);

  template <typename T, int Access>
  using MeterProp = conceptual::Property<CRV_PeakMeterCtrl, T, Access>;
  MeterProp<float, 3> Maximum;
  MeterProp<float, 3> LogFloor;
  MeterProp<float, 3> LogCeiling;
  MeterProp<int, 3> HighLevel;
  MeterProp<int, 3> LowLevel;
  MeterProp<short, 3> ChannelCount;
  MeterProp<const tagsRVPMBarLevel*, 1> BarLevels;

 private:
  template <typename T>
  void Store(T& field, T value, int property);

  CRV_PeakMeterCtrl* m_meter = nullptr;
  float m_maximum = 1.0f;
  float m_logFloor = -50.0f;
  float m_logCeiling = 0.0f;
  int m_highLevel = -10;
  int m_lowLevel = -70;
  short m_channels = 1;
  tagsRVPMBarLevel m_levels[kMaxBars]{};
};
