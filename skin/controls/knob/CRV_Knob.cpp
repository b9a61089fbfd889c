#include "skin/controls/knob/CRV_Knob.h"

#include "skin/core/listeners/CRV_Sender.h"

CRV_Knob::CRV_Knob()
    : Value(&m_knob, &CRV_Knob::GetKnobValue, &CRV_Knob::SetKnobValue),
      DefaultValue(&m_knob, &CRV_Knob::GetKnobDefaultValue, &CRV_Knob::SetKnobDefaultValue),
      Maximum(&m_knob, &CRV_Knob::GetKnobMaximum, &CRV_Knob::SetKnobMaximum) {
  m_knob = this;
}

void CRV_Knob::Store(int& field, int value, int property) {
  if (field == value) return;
  field = value;
  FirePropertyChanged(CRV_Sender(static_cast<CRV_ControlBase*>(this), GetControlId()), property);
}

void CRV_Knob::SetKnobValue(int value) { Store(m_value, value, PROPERTY_VALUE); }
void CRV_Knob::SetKnobDefaultValue(int value) { Store(m_default, value, PROPERTY_DEFAULTVALUE); }
void CRV_Knob::SetKnobMaximum(int maximum) { Store(m_maximum, maximum, PROPERTY_MAXIMUM); }
