#pragma once
// The rotary knob, so far the part its renderers read: value, default
// value and maximum, as typed properties that announce their changes.

#include "skin/core/controlbase/CRV_ControlBase.h"
#include "skin/render/IRVKnobValues.h"

class CRV_Knob : public CRV_ControlBase, public IRVKnobValues {
 public:
  enum KnobProperty {
    PROPERTY_VALUE = 18,
    PROPERTY_DEFAULTVALUE = 19,
    PROPERTY_MAXIMUM = 21,
  };

  CRV_Knob();

  int GetKnobValue() const override { return m_value; }
  virtual void SetKnobValue(int value);
  int GetKnobDefaultValue() const override { return m_default; }
  virtual void SetKnobDefaultValue(int value);
  int GetKnobMaximum() const override { return m_maximum; }
  virtual void SetKnobMaximum(int maximum);

  template <typename T, int Access>
  using KnobProp = conceptual::Property<CRV_Knob, T, Access>;
  KnobProp<int, 3> Value;
  KnobProp<int, 3> DefaultValue;
  KnobProp<int, 3> Maximum;

 private:
  void Store(int& field, int value, int property);

  CRV_Knob* m_knob = nullptr;
  int m_value = 0;
  int m_default = 0;
  int m_maximum = 100;
};
