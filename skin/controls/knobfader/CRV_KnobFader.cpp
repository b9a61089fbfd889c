#include "skin/controls/knobfader/CRV_KnobFader.h"

#include <string>

#include "platform/user/User.h"
#include "skin/controls/knob/CRV_Knob.h"
#include "skin/render/CIniFile.h"

CRV_KnobFader::CRV_KnobFader() = default;
CRV_KnobFader::~CRV_KnobFader() = default;

bool CRV_KnobFader::CreateFromIni(const char* section, const char* name, int id, unsigned int flags, int maximum,
                                  int defaultValue, int value, const CIniFile* ini, CRV_DIB* background,
                                  CRV_DIB* second, CWnd* parent) {
  ReadFromIni(section, name, ini);
  return Create(id, maximum, defaultValue, value, parent, background, second, flags);
}

void CRV_KnobFader::ReadFromIni(const char* section, const char* name, const CIniFile* ini) {
  m_type = TYPE_NONE;
  if (!section || !name || !ini) return;
  int quad[4] = {0, 0, 0, 0};
  if (!ini->GetQuad(section, name, quad)) return;
  m_rect = RECT{quad[0], quad[1], quad[2], quad[3]};
  const std::string key(name);
  if (ini->GetQuad(section, (key + "_CTRLTYPE").c_str(), quad)) m_controlType = quad[0];
  if (ini->GetQuad(section, (key + "Thumb").c_str(), quad)) {
    m_type = TYPE_SLIDER;
    m_thumb = SIZE{quad[0], quad[1]};
    return;
  }
  m_type = TYPE_KNOB;
  m_knobColor = ini->GetQuad(section, (key + "_COL").c_str(), quad)
                    ? RGB(quad[0] & 0xFF, quad[1] & 0xFF, quad[2] & 0xFF)
                    : RGB(255, 255, 255);
  m_defaultColor =
      ini->GetQuad(section, (key + "_COLDEF").c_str(), quad) ? RGB(quad[0] & 0xFF, quad[1] & 0xFF, quad[2] & 0xFF) : 0;
}

bool CRV_KnobFader::Create(int id, int maximum, int defaultValue, int value, CWnd* parent, CRV_DIB* background,
                           CRV_DIB* second, unsigned int flags) {
  if (!background || !second || !parent) return false;
  m_parent = parent;
  if (m_type != TYPE_KNOB) return false;
  m_knob = std::make_unique<CRV_Knob>();
  if (!m_knob->Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, m_rect, parent, static_cast<UINT>(id))) {
    m_knob.reset();
    return false;
  }
  m_knob->Setup(id, maximum, value, defaultValue, background, &m_rect, parent, flags, true);
  m_knob->SetKnobColors(m_knobColor, m_defaultColor);
  m_knob->MoveInParent(&m_rect, false);
  return true;
}

CRV_ControlBase* CRV_KnobFader::GetControl() const { return m_knob.get(); }

int CRV_KnobFader::GetPos() const { return m_knob ? m_knob->GetPos() : 0; }

void CRV_KnobFader::SetPos(int value, bool) {
  if (m_knob) m_knob->SetPos(value, false);
}

void CRV_KnobFader::SetRange(int, int maximum, int defaultValue) {
  if (!m_knob) return;
  m_knob->SetMaximum(maximum);
  m_knob->SetDefault(defaultValue);
}

int CRV_KnobFader::GetMaximum() const { return m_knob ? m_knob->GetMaximum() : 0; }
int CRV_KnobFader::GetMinimum() const { return 0; }
HWND CRV_KnobFader::GetWindow() const { return m_knob ? m_knob->GetSafeHwnd() : nullptr; }
int CRV_KnobFader::GetControlId() const { return m_knob && m_knob->GetSafeHwnd() ? m_knob->GetDlgCtrlID() : 0; }
