#include "skin/controls/fader/CRV_Fader.h"

#include "skin/core/listeners/CRV_Sender.h"

CRV_Fader::CRV_Fader()
    : Value(&m_fader, &CRV_Fader::GetFaderValue, &CRV_Fader::SetFaderValue),
      DefaultValue(&m_fader, &CRV_Fader::GetFaderDefaultValue, &CRV_Fader::SetFaderDefaultValue),
      Minimum(&m_fader, &CRV_Fader::GetFaderMinimum, &CRV_Fader::SetFaderMinimum),
      Maximum(&m_fader, &CRV_Fader::GetFaderMaximum, &CRV_Fader::SetFaderMaximum) {
  m_fader = this;
}

void CRV_Fader::Store(int& field, int value, int property) {
  if (field == value) return;
  field = value;
  FirePropertyChanged(CRV_Sender(static_cast<CRV_ControlBase*>(this), GetControlId()), property);
}

void CRV_Fader::SetFaderValue(int value) { Store(m_value, value, PROPERTY_VALUE); }
void CRV_Fader::SetFaderDefaultValue(int value) { Store(m_default, value, PROPERTY_DEFAULTVALUE); }
void CRV_Fader::SetFaderMinimum(int minimum) { Store(m_minimum, minimum, PROPERTY_MINIMUM); }
void CRV_Fader::SetFaderMaximum(int maximum) { Store(m_maximum, maximum, PROPERTY_MAXIMUM); }
