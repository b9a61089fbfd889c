/*
 * Builds one child control from a skin entry and then forwards calls to it. ReadFromIni turns the
 * entry's keys into a type, a rectangle and either a thumb size or knob colours, and Create reads
 * those members, so reading must come first; CreateFromIni does both in that order. After that
 * m_type decides whether a call reaches the slider or the knob, and with neither built the getters
 * answer 0 or null.
 */
#include "skin/controls/knobfader/CRV_KnobFader.h"

#include <string>

#include "platform/user/User.h"
#include "skin/controls/fader/CRV_Fader.h"
#include "skin/controls/knob/CRV_Knob.h"
#include "skin/render/CIniFile.h"

// Both are defined here because the header only forward-declares the two control classes, and
// unique_ptr needs the complete types to delete them.
CRV_KnobFader::CRV_KnobFader() = default;
CRV_KnobFader::~CRV_KnobFader() = default;

// A failed read is not reported directly: it leaves TYPE_NONE, for which Create returns false.
bool CRV_KnobFader::CreateFromIni(const char* section, const char* name, int id, unsigned int flags, int maximum,
                                  int defaultValue, int value, const CIniFile* ini, CRV_DIB* background,
                                  CRV_DIB* second, CWnd* parent) {
  ReadFromIni(section, name, ini);
  return Create(id, maximum, defaultValue, value, parent, background, second, flags);
}

void CRV_KnobFader::ReadFromIni(const char* section, const char* name, const CIniFile* ini) {
  // Reset before the checks, so after an early return the accessors answer null even if a control
  // was built earlier.
  m_type = TYPE_NONE;
  if (!section || !name || !ini) return;
  int quad[4] = {0, 0, 0, 0};
  if (!ini->GetQuad(section, name, quad)) return;
  m_rect = RECT{quad[0], quad[1], quad[2], quad[3]};
  const std::string key(name);
  // Without this key m_controlType keeps its earlier value, 0 in a new object.
  if (ini->GetQuad(section, (key + "_CTRLTYPE").c_str(), quad)) m_controlType = quad[0];
  if (ini->GetQuad(section, (key + "Thumb").c_str(), quad)) {
    m_type = TYPE_SLIDER;
    // The first two values are the thumb's width and height. Returning here leaves the knob
    // colours as they were.
    m_thumb = SIZE{quad[0], quad[1]};
    return;
  }
  m_type = TYPE_KNOB;
  // The mask keeps the low byte of each channel, so 300 becomes 44.
  m_knobColor = ini->GetQuad(section, (key + "_COL").c_str(), quad)
                    ? RGB(quad[0] & 0xFF, quad[1] & 0xFF, quad[2] & 0xFF)
                    : RGB(255, 255, 255);
  m_defaultColor =
      ini->GetQuad(section, (key + "_COLDEF").c_str(), quad) ? RGB(quad[0] & 0xFF, quad[1] & 0xFF, quad[2] & 0xFF) : 0;
}

bool CRV_KnobFader::Create(int id, int maximum, int defaultValue, int value, CWnd* parent, CRV_DIB* background,
                           CRV_DIB* second, unsigned int flags) {
  // The check comes before the type is looked at, so a knob needs a second image too, although
  // CreateKnob does not receive it.
  if (!background || !second || !parent) return false;
  m_parent = parent;
  if (m_type == TYPE_SLIDER) return CreateSlider(id, maximum, defaultValue, value, parent, background, second, flags);
  if (m_type == TYPE_KNOB) return CreateKnob(id, maximum, defaultValue, value, parent, background, flags);
  return false;
}

bool CRV_KnobFader::CreateSlider(int id, int maximum, int defaultValue, int value, CWnd* parent,
                                 CRV_DIB* background, CRV_DIB* thumbs, unsigned int flags) {
  // The assignment deletes a slider built earlier, so it is gone even when creating the new window
  // fails.
  m_slider = std::make_unique<CRV_Fader>();
  if (!m_slider->Create("i", WS_CHILD | WS_VISIBLE | SS_NOTIFY, m_rect, parent, static_cast<UINT>(id))) {
    m_slider.reset();
    return false;
  }
  tagsRVFLayout layout;
  layout.id = static_cast<UINT>(id);
  layout.maximum = maximum;
  layout.defaultValue = defaultValue;
  layout.value = value;
  layout.notify = parent;
  layout.background = background;
  layout.thumb = thumbs;
  // A control type of 1 adds the horizontal flag; any other value passes the caller's flags
  // through unchanged.
  layout.flags = m_controlType == 1 ? flags | RVF_HORIZONTAL : flags;
  layout.rect = m_rect;
  layout.thumbWidth = m_thumb.cx;
  layout.thumbHeight = m_thumb.cy;
  layout.extendedFlags = 0;
  layout.initialize = true;
  // A thumb part outside the skin's image leaves the slider without that
  // look; it still works, as the skin's other sliders do.
  m_slider->SetupWithLayout(layout);
  m_slider->MoveInParent(&m_rect, false);
  return true;
}

bool CRV_KnobFader::CreateKnob(int id, int maximum, int defaultValue, int value, CWnd* parent, CRV_DIB* background,
                               unsigned int flags) {
  m_knob = std::make_unique<CRV_Knob>();
  if (!m_knob->Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, m_rect, parent, static_cast<UINT>(id))) {
    m_knob.reset();
    return false;
  }
  // Setup takes value before defaultValue, the reverse of this method's parameters. Both are int,
  // so the compiler would not notice a swap.
  m_knob->Setup(id, maximum, value, defaultValue, background, &m_rect, parent, flags, true);
  m_knob->SetKnobColors(m_knobColor, m_defaultColor);
  m_knob->MoveInParent(&m_rect, false);
  return true;
}

CRV_ControlBase* CRV_KnobFader::GetControl() const {
  if (m_type == TYPE_SLIDER) return m_slider.get();
  if (m_type == TYPE_KNOB) return m_knob.get();
  return nullptr;
}

// 0 can mean position 0 or no control; GetControl tells the two apart.
int CRV_KnobFader::GetPos() const {
  if (auto* slider = Slider()) return static_cast<int>(slider->GetPos());
  if (auto* knob = Knob()) return knob->GetPos();
  return 0;
}

void CRV_KnobFader::SetPos(int value, bool notify) {
  if (auto* slider = Slider()) slider->SetValue(value, notify, false);
  // The knob reports nothing when set from outside.
  if (auto* knob = Knob()) knob->SetPos(value, false);
}

// For a knob SetRange(10, 100, 50) sets maximum 100 and default 50 and drops the 10, which agrees
// with GetMinimum answering 0.
void CRV_KnobFader::SetRange(int minimum, int maximum, int defaultValue) {
  if (auto* slider = Slider()) slider->SetRange(minimum, maximum, defaultValue);
  // A knob always starts at 0.
  if (auto* knob = Knob()) {
    knob->SetMaximum(maximum);
    knob->SetDefault(defaultValue);
  }
}

int CRV_KnobFader::GetMaximum() const {
  if (auto* slider = Slider()) return static_cast<int>(slider->GetMaximum());
  if (auto* knob = Knob()) return knob->GetMaximum();
  return 0;
}

int CRV_KnobFader::GetMinimum() const {
  if (auto* slider = Slider()) return static_cast<int>(slider->GetMinimum());
  return 0;
}

HWND CRV_KnobFader::GetWindow() const {
  const CWnd* control = GetControlWindow();
  return control ? control->GetSafeHwnd() : nullptr;
}

int CRV_KnobFader::GetControlId() const {
  const CWnd* control = GetControlWindow();
  // The handle is tested first because a control object without a window has no id to ask for.
  return control && control->GetSafeHwnd() ? control->GetDlgCtrlID() : 0;
}

// Both accessors test m_type, so at most one is non-null and callers can simply try them in turn.
CRV_Fader* CRV_KnobFader::Slider() const { return m_type == TYPE_SLIDER ? m_slider.get() : nullptr; }
CRV_Knob* CRV_KnobFader::Knob() const { return m_type == TYPE_KNOB ? m_knob.get() : nullptr; }

const CWnd* CRV_KnobFader::GetControlWindow() const {
  if (auto* slider = Slider()) return slider;
  return Knob();
}
