#pragma once
// The extended knob design: a background image, a position indicator
// revealed as a pie sector from the start point to the current value, and
// a turning image rotated by the current angle.

#include <vector>

#include "skin/render/CRV_KnobGUIBase.h"

class CRV_KnobGUIExtended : public CRV_KnobGUIBase {
 public:
  CRV_KnobGUIExtended();
  ~CRV_KnobGUIExtended() override;

  void Invalidate(CRV_ControlBase* control) override;
  bool IsValid() override;
  void DrawNormal(IRVMemoryRC* context, CRV_ControlBase* control) override;
  void DrawDisabled(IRVMemoryRC* context, CRV_ControlBase* control) override;
  unsigned char GetAlpha() const override;
  void SetAlpha(unsigned char alpha) override;
  RGBAColor<short> GetTextColor() const override;
  void SetTextColor(RGBAColor<short> colour) override;
  CRVRect<int> GetTextMargins() const override;
  void SetTextMargins(CRVRect<int> margins) override;
  unsigned int GetTextFormat() const override;
  void SetTextFormat(unsigned int format) override;
  int SetDibFromSource(int kind, CRV_DIB* source, const RECT* placement, CRV_ControlBase* control) override;
  void OnPropertyChanged(const CRV_Sender& sender, int property) override;
  // The base keeps these; the extended picture is marked out of date too.
  void SetKnobDib(SmartPointer<CRV_DIB> dib) override;
  void SetPivotPoint(CRVPoint<int> pivot) override;

  // Radians; needs the knob image.
  virtual void SetIndicatorStartAngle(float angle);
  virtual SmartPointer<CRV_DIB> GetPositionIndicatorDib() const;
  virtual void SetPositionIndicatorDib(SmartPointer<CRV_DIB> dib);
  virtual SmartPointer<CRV_DIB> GetTurningDib() const;
  virtual void SetTurningDib(SmartPointer<CRV_DIB> dib);

  POINT GetIndicatorStartPoint() const;
  // The sector's polygon: the centre, the start point (when its x is not
  // 0), the corners the angle has passed (strictly beyond 45, 135, 225,
  // 315 degrees), the end point.
  static std::vector<POINT> SectorPolygon(POINT centre, POINT start, float angle, int width, int height, POINT end);

  template <typename T, int Access>
  using ExtProp = conceptual::Property<CRV_KnobGUIExtended, T, Access>;
  ExtProp<SmartPointer<CRV_DIB>, 3> PositionIndicatorDib;
  ExtProp<SmartPointer<CRV_DIB>, 3> TurningDib;

 protected:
  void Draw(IRVMemoryRC* context, CRV_ControlBase* control) override;

 private:
  struct Look;
  CRV_KnobGUIExtended* m_extended = nullptr;
  SmartPointer<Look> m_ext;
};
