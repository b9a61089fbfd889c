#pragma once
// The plain knob renderer: a filled background (a colour, or the knob image
// when the colour is magenta) with a needle from the pivot towards the
// current value; the needle takes the default colour at the default value.

#include "foundation/properties/CRVPoint.h"
#include "foundation/properties/CRVRect.h"
#include "gfx/dib/CRV_DIB.h"
#include "gfx/dib/SmartPointer.h"
#include "skin/core/listeners/CRVPropertyChangedListener.h"
#include "skin/render/CRV_ControlGUIBase.h"

constexpr unsigned int RVK_TRANSPARENT = 1;
constexpr unsigned int RVK_360DEGREES = 2;
constexpr unsigned int RVK_EXTENDEDDESIGN = 64;

class CRV_KnobGUIBase : public CRV_ControlGUIBase, public CRVPropertyChangedListener {
 public:
  // Property numbers the knob fires.
  static constexpr int PROPERTY_KNOB_VALUE = 18;

  CRV_KnobGUIBase();
  ~CRV_KnobGUIBase() override;

  void Invalidate(CRV_ControlBase* control) override;
  bool IsValid() override;
  void DrawNormal(IRVMemoryRC* context, CRV_ControlBase* control) override;
  void DrawDisabled(IRVMemoryRC* context, CRV_ControlBase* control) override;
  void DrawHighlighted(IRVMemoryRC* context, CRV_ControlBase* control) override;
  void DrawPressed(IRVMemoryRC* context, CRV_ControlBase* control) override;
  unsigned char GetAlpha() const override;
  void SetAlpha(unsigned char alpha) override;
  RGBAColor<short> GetTextColor() const override;
  void SetTextColor(RGBAColor<short> colour) override;
  CRVRect<int> GetTextMargins() const override;
  void SetTextMargins(CRVRect<int> margins) override;
  unsigned int GetTextFormat() const override;
  void SetTextFormat(unsigned int format) override;

  virtual int SetDibFromSource(int kind, CRV_DIB* source, const RECT* placement, CRV_ControlBase* control);
  virtual SmartPointer<CRV_DIB> GetKnobDib() const;
  virtual void SetKnobDib(SmartPointer<CRV_DIB> dib);
  virtual RGBAColor<short> GetBackgroundColor() const;
  virtual void SetBackgroundColor(RGBAColor<short> colour);
  virtual RGBAColor<short> GetPenColor() const;
  virtual void SetPenColor(RGBAColor<short> colour);
  virtual RGBAColor<short> GetDefaultColor() const;
  virtual void SetDefaultColor(RGBAColor<short> colour);
  virtual int GetNeedleReduction() const;
  virtual void SetNeedleReduction(int pixels);
  virtual CRVPoint<int> GetPivotPoint() const;
  virtual void SetPivotPoint(CRVPoint<int> pivot);

  // A resize (8) centres the pivot; a new value (18) marks the look.
  void OnPropertyChanged(const CRV_Sender& sender, int property) override;

  // Degrees clockwise from straight down: 30 to 330, or 0 to 360 with
  // RVK_360DEGREES; 0 for a control that is not a knob.
  static float KnobAngle(const CRV_ControlBase* control);
  // The needle's far end for a pivot, a needle reduction and an angle.
  static POINT NeedleEnd(CRVPoint<int> pivot, int reduction, float angle);

  template <typename T, int Access>
  using Prop = conceptual::Property<CRV_KnobGUIBase, T, Access>;
  Prop<SmartPointer<CRV_DIB>, 3> KnobDib;
  Prop<RGBAColor<short>, 3> BackgroundColor;
  Prop<RGBAColor<short>, 3> PenColor;
  Prop<RGBAColor<short>, 3> DefaultColor;
  Prop<int, 3> NeedleReduction;
  Prop<CRVPoint<int>, 3> PivotPoint;

 protected:
  virtual void Draw(IRVMemoryRC* context, CRV_ControlBase* control);
  // Replaces an image with a copy of a part of `source`; false leaves it.
  static bool CutImage(SmartPointer<CRV_DIB>& slot, CRV_DIB* source, const RECT* placement);

  CRV_KnobGUIBase* m_knob = nullptr;

 private:
  struct Look;
  SmartPointer<Look> m_look;
};
