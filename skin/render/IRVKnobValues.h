#pragma once
// What the knob renderers read of their knob: its value, maximum and
// default value. The knob control implements it.

class IRVKnobValues {
 public:
  virtual ~IRVKnobValues() = default;
  virtual int GetValue() const = 0;
  virtual int GetMaximum() const = 0;
  virtual int GetDefaultValue() const = 0;
};
