#pragma once
// The skinned slider, so far the part its renderer reads: value, default
// value, minimum and maximum as typed properties that announce their
// changes, and the three-part thumb state (none until the thumb is cut).

#include "skin/core/controlbase/CRV_ControlBase.h"
#include "skin/render/IRVFaderValues.h"

class CRV_Fader : public CRV_ControlBase, public IRVFaderValues {
 public:
  enum FaderProperty {
    PROPERTY_VALUE = 18,
    PROPERTY_DEFAULTVALUE = 19,
    PROPERTY_MINIMUM = 20,
    PROPERTY_MAXIMUM = 21,
  };

  CRV_Fader();

  int GetFaderValue() const override { return m_value; }
  virtual void SetFaderValue(int value);
  int GetFaderDefaultValue() const override { return m_default; }
  virtual void SetFaderDefaultValue(int value);
  int GetFaderMinimum() const override { return m_minimum; }
  virtual void SetFaderMinimum(int minimum);
  int GetFaderMaximum() const override { return m_maximum; }
  virtual void SetFaderMaximum(int maximum);
  const tagsRVFVorbelState* GetVorbelState() const override { return nullptr; }

  template <typename T, int Access>
  using FaderProp = conceptual::Property<CRV_Fader, T, Access>;
  FaderProp<int, 3> Value;
  FaderProp<int, 3> DefaultValue;
  FaderProp<int, 3> Minimum;
  FaderProp<int, 3> Maximum;

 private:
  void Store(int& field, int value, int property);

  CRV_Fader* m_fader = nullptr;
  int m_value = 0;
  int m_default = 0;
  int m_minimum = 0;
  int m_maximum = 100;
};
