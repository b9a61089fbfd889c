#pragma once
// What the knob renderers read of their knob: its value, maximum and
// default value. The knob control implements it.

class IRVKnobValues {
 public:
  virtual ~IRVKnobValues() = default;
  virtual int GetKnobValue() const = 0;
  virtual int GetKnobMaximum() const = 0;
  virtual int GetKnobDefaultValue() const = 0;
};
