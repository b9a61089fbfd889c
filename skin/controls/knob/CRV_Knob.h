#pragma once
// The rotary knob: a value from 0 to a maximum, turned by dragging (along
// the axes, or around its pivot), stepped by clicks and the wheel, and
// reset to its default by a double-click in its middle. Every change goes
// to the notify window as 0x9004 with the control id and a value.

#include <memory>

#include "platform/gdi/GdiTypes.h"
#include "skin/controls/simple/CRV_SimpleControl.h"
#include "skin/render/CRVControlRC.h"
#include "skin/render/CRV_KnobGUIBase.h"
#include "skin/render/IRVKnobValues.h"

class CRV_DIB;

// Knob flags beyond the renderer's.
constexpr unsigned int RVK_FLG_NONE = 0x0;
constexpr unsigned int RVK_DEFAULT_FLAGS = 0x0;
constexpr unsigned int RVK_MOUSEROTATE = 0x10;
constexpr unsigned int RVK_BITMAPSIZE = 0x20;

// Init options, applied in this order.
constexpr DWORD RVK_OPT_NONE = 0x0;
constexpr DWORD RVK_OPT_SUBCLASS = 0x1;
constexpr DWORD RVK_OPT_CREATE = 0x2;
constexpr DWORD RVK_OPT_MOVEWINDOW = 0x4;
constexpr DWORD RVK_OPT_INIT = 0x8;
constexpr DWORD RVK_OPT_KNOBCOLOR = 0x10;
constexpr DWORD RVK_OPT_NEEDLEREDUCTION = 0x20;
constexpr DWORD RVK_OPT_POSITIONINDICATORDIB = 0x40;
constexpr DWORD RVK_OPT_KNOBDIB = 0x80;
constexpr DWORD RVK_OPT_PIVOTPOINT = 0x100;

// The knob's state word: the mouse is captured.
constexpr unsigned int RVK_STATE_CAPTURED = 0x8;

struct tagsRVKInit {
  DWORD options = 0;
  DWORD style = 0;
  RECT rect{0, 0, 0, 0};
  unsigned int flags = 0;
  DWORD unused1 = 0;
  POINT pivot{0, 0};
  int maximum = 100;
  int value = 0;
  int defaultValue = 50;
  CRV_DIB* dib = nullptr;
  DWORD unused2[2] = {0, 0};
  RECT backgroundPart{0, 0, 0, 0};
  RECT indicatorPart{0, 0, 0, 0};
  RECT knobPart{0, 0, 0, 0};
  COLORREF knobColor = RGB(255, 255, 255);
  COLORREF defaultColor = 0;
  int needleReduction = 0;
};

class CRV_Knob : public CRV_SimpleControl, public IRVKnobValues {
 public:
  enum KnobProperty {
    PROPERTY_VALUE = 18,
    PROPERTY_DEFAULTVALUE = 19,
    PROPERTY_MAXIMUM = 21,
  };
  static constexpr UINT kValueMessage = 0x9004;
  static constexpr UINT kWheelMessage = 1248;

  CRV_Knob();
  ~CRV_Knob() override;

  // ---- properties -------------------------------------------------------------
  // Gates RVK_MOUSEROTATE.
  virtual bool AllowsRotaryDrag() const { return true; }
  int GetValue() const override { return m_value; }
  virtual void SetValueField(int value);
  int GetDefaultValue() const override { return m_default; }
  virtual void SetDefaultField(int value);
  virtual int GetLastValue() const { return m_lastValue; }
  int GetMaximum() const override { return m_maximum; }
  virtual void SetMaximumField(int maximum);

  template <typename T, int Access>
  using KnobProp = conceptual::Property<CRV_Knob, T, Access>;
  KnobProp<int, 3> Value;
  KnobProp<int, 3> DefaultValue;
  KnobProp<int, 1> LastValue;
  KnobProp<int, 3> Maximum;

  // ---- set-up -----------------------------------------------------------------
  // False without dialog or record and when subclassing or creating fails.
  bool Init(CWnd* dialog, int id, const tagsRVKInit* init);
  void Setup(int id, int maximum, int value, int defaultValue, CRV_DIB* dib, const RECT* rect, CWnd* notify,
             unsigned int flags, bool apply);
  // 0 background, 1 position indicator, 2 knob.
  void SetDib(int which, CRV_DIB* dib, const RECT* rect);
  void SetPivot(POINT pivot);
  void SetKnobColors(COLORREF knob, COLORREF defaultValue);
  // Answers the previous value; 0 without renderer.
  int SetNeedleReduction(int value);
  void CreateRenderer(unsigned int flags);
  void ReleaseRenderer();
  void Initialize() override;

  // ---- value ------------------------------------------------------------------
  // Clamped into 0..maximum; no notification.
  void SetPos(int value, bool force);
  int GetPos() const { return m_value; }
  void SetMaximum(int maximum) { Maximum.Set(maximum); }
  void SetDefault(int value) { DefaultValue.Set(value); }
  void SetNotifyWindow(CWnd* window) { m_notify = window; }

  CRV_KnobGUIBase* GetRenderer() const { return m_renderer.get(); }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // One wheel notch: wraps round a 360-degree knob, then clamps.
  void Step(int delta);
  void Track(int x, int y, const RECT& client);

 private:
  void Notify(int value, bool send);
  void Repaint();
  void OnButtonDown(int x, int y);
  // Toggles between the default and the value before the last turn.
  void OnDoubleClick();
  void Paint(CDC* dc);

  CRV_Knob* m_knob = nullptr;
  int m_value = 0;
  int m_default = 0;
  int m_lastValue = 0;
  int m_maximum = 100;
  CWnd* m_notify = nullptr;
  POINT m_lastMouse{0, 0};
  // 0 idle, 1 just pressed, 2 cursor placed on the knob.
  int m_rotationStep = 0;
  std::unique_ptr<CRV_KnobGUIBase> m_renderer;
  CRVControlRC m_rc;
};
