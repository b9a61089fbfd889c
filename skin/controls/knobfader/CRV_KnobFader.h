#pragma once
// A windowless holder that builds, from the keys of an old-style skin
// surface file, a skinned knob or a skinned slider at the entry's
// rectangle, and gives one interface to both. An entry with a "%sThumb"
// key stands for a slider, any other for a knob. Building again replaces
// the control of the same kind built before.

#include <memory>

#include "platform/gdi/GdiTypes.h"

class CIniFile;
class CRV_ControlBase;
class CRV_DIB;
class CRV_Fader;
class CRV_Knob;
class CWnd;

class CRV_KnobFader {
 public:
  enum Type { TYPE_NONE = 0, TYPE_SLIDER = 1, TYPE_KNOB = 2 };

  CRV_KnobFader();
  virtual ~CRV_KnobFader();
  CRV_KnobFader(const CRV_KnobFader&) = delete;
  CRV_KnobFader& operator=(const CRV_KnobFader&) = delete;

  bool CreateFromIni(const char* section, const char* name, int id, unsigned int flags, int maximum,
                     int defaultValue, int value, const CIniFile* ini, CRV_DIB* background, CRV_DIB* second,
                     CWnd* parent);
  // Nothing more when the entry's rectangle is missing.
  void ReadFromIni(const char* section, const char* name, const CIniFile* ini);
  // Only with both images; true when a control was built and placed.
  bool Create(int id, int maximum, int defaultValue, int value, CWnd* parent, CRV_DIB* background, CRV_DIB* second,
              unsigned int flags);

  // The built control, or null.
  CRV_ControlBase* GetControl() const;
  int GetPos() const;
  void SetPos(int value, bool notify);
  void SetRange(int minimum, int maximum, int defaultValue);
  int GetMaximum() const;
  int GetMinimum() const;
  HWND GetWindow() const;
  int GetControlId() const;

  Type GetType() const { return m_type; }
  int GetControlType() const { return m_controlType; }
  SIZE GetThumbSize() const { return m_thumb; }
  COLORREF GetKnobColor() const { return m_knobColor; }
  COLORREF GetDefaultColor() const { return m_defaultColor; }

 private:
  bool CreateSlider(int id, int maximum, int defaultValue, int value, CWnd* parent, CRV_DIB* background,
                    CRV_DIB* thumbs, unsigned int flags);
  bool CreateKnob(int id, int maximum, int defaultValue, int value, CWnd* parent, CRV_DIB* background,
                  unsigned int flags);

  // The control of the current type, or null.
  CRV_Fader* Slider() const;
  CRV_Knob* Knob() const;
  const CWnd* GetControlWindow() const;

  Type m_type = TYPE_NONE;
  std::unique_ptr<CRV_Fader> m_slider;
  std::unique_ptr<CRV_Knob> m_knob;
  CWnd* m_parent = nullptr;
  RECT m_rect{0, 0, 0, 0};
  SIZE m_thumb{0, 0};
  int m_controlType = 0;
  COLORREF m_knobColor = RGB(255, 255, 255);
  COLORREF m_defaultColor = 0;
};
