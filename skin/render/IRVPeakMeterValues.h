#pragma once
// What the level meter renderer reads of its meter: the scale and the
// bars' levels. The meter control implements it; the renderer finds it on
// the control it is handed.

// One bar's levels as the meter keeps them.
struct tagsRVPMBAR {
  float level = 0;
  float peak = 0;  // the peak-hold value
};

class IRVPeakMeterValues {
 public:
  static constexpr int kMaxBars = 14;

  virtual ~IRVPeakMeterValues() = default;
  virtual float GetFullScale() const = 0;
  virtual float GetScaleLow() const = 0;
  virtual float GetScaleHigh() const = 0;
  virtual int GetHighLevel() const = 0;
  virtual int GetLowLevel() const = 0;
  // 1 to 14.
  virtual int GetChannelCount() const = 0;
  // kMaxBars records.
  virtual const tagsRVPMBAR* GetBars() const = 0;
};
