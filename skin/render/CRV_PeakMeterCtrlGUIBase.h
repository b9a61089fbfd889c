#pragma once
// The renderer of the LED level meter (and the progress bar built on it):
// up to 14 bars, each with its place across the control and its lit length,
// painted as unlit rest, lit part (LED image or colour, optionally blended),
// separation band and peak marker. Converts levels into lit lengths on a
// linear, logarithmic or three-segment scale and tells the meter which band
// a change of length repaints. It repaints on every draw.

#include <vector>

#include "foundation/properties/CRVRect.h"
#include "gfx/dib/CRV_DIB.h"
#include "gfx/dib/SmartPointer.h"
#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "skin/core/listeners/CRVPropertyChangedListener.h"
#include "skin/render/CRV_ControlGUIBase.h"

class CDC;

// Meter flags of the control's flags word that the renderer reads.
constexpr unsigned int RVP_HORIZONTAL = 0x1;
constexpr unsigned int RVP_LOGARITHMIC = 0x4;
constexpr unsigned int RVP_REVERSE = 0x8;
constexpr unsigned int RVP_DUXPEAK = 0x20;
constexpr unsigned int RVP_DRAWPEAKMAX = 0x80;
constexpr unsigned int RVP_DRAWSEPARATION = 0x200;
constexpr unsigned int RVP_REDUCTION = 0x400;
constexpr unsigned int RVP_ANALOGFADING = 0x800;
constexpr unsigned int RVP_USE_ALPHABLENDING = 0x1000;
constexpr unsigned int RVP_GENERIC_GRAPHICS = 0x2000;
constexpr unsigned int RVP_GENERIC_DEFAULT = 1;

// One bar's drawing: lit length along the meter, offset and thickness across.
struct tagsRVPMBARDrawing {
  int litLength = 0;
  int offset = 0;
  int thickness = 0;
  RGBAColor<short> colour{};
};

struct tagsRVPMPeakColor {
  COLORREF colour = 0;
  int level = 0;
};

class CRV_PeakMeterCtrlGUIBase : public CRV_ControlGUIBase, public CRVPropertyChangedListener {
 public:
  static constexpr int kBars = 14;

  CRV_PeakMeterCtrlGUIBase();
  ~CRV_PeakMeterCtrlGUIBase() override;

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

  virtual RGBAColor<short> GetSeparationColor() const;
  virtual void SetSeparationColor(RGBAColor<short> colour);
  virtual SmartPointer<CRV_DIB> GetMeterBackgroundDib() const;
  virtual void SetMeterBackgroundDib(SmartPointer<CRV_DIB> dib);
  virtual SmartPointer<CRV_DIB> GetMeterLedDib() const;
  virtual void SetMeterLedDib(SmartPointer<CRV_DIB> dib);
  virtual SmartPointer<tagsRVGUIGenericOptions> GetMeterGeneric() const;
  virtual void SetMeterGeneric(SmartPointer<tagsRVGUIGenericOptions> options);
  virtual int GetMeterLength() const;
  virtual void SetMeterLength(int length);
  virtual int GetHeadBuffer() const;
  virtual void SetHeadBuffer(int pixels);
  virtual int GetHighPosition() const;
  virtual void SetHighPosition(int pixels);
  virtual int GetLowPosition() const;
  virtual void SetLowPosition(int pixels);
  virtual CRVRect<int> GetMarkerDeflate() const;
  virtual void SetMarkerDeflate(CRVRect<int> deflate);
  virtual const tagsRVPMBARDrawing* GetBarDrawing() const;

  // The meter repaints its window itself.
  void OnPropertyChanged(const CRV_Sender& sender, int property) override;

  bool SetDibFromSource(int slot, CRV_DIB* source, const RECT* placement, CRV_ControlBase* control);
  void SetBarGeometry(int bar, int thickness, int distance, int offset);
  void SetBarThicknessPercent(int bar, float percent, int bars, CRV_ControlBase* control);
  void SetPeakMarker(RGBAColor<short> colour, short thickness, short gap);
  void AddPeakColors(const tagsRVPMPeakColor* pairs, int count);
  int GetLitLength(int bar) const;
  void SetLitLength(int bar, int pixels);
  int LevelToPixels(float level, CRV_ControlBase* control) const;
  void GetChangeRect(int bar, int oldLength, int newLength, RECT* rect, CRV_ControlBase* control) const;
  COLORREF FindPeakColor(int position) const;

  template <typename T, int Access>
  using Prop = conceptual::Property<CRV_PeakMeterCtrlGUIBase, T, Access>;
  Prop<RGBAColor<short>, 3> SeparationColor;
  Prop<SmartPointer<CRV_DIB>, 3> MeterBackgroundDib;
  Prop<SmartPointer<CRV_DIB>, 3> MeterLedDib;
  Prop<SmartPointer<tagsRVGUIGenericOptions>, 3> MeterGeneric;
  Prop<int, 3> MeterLength;
  Prop<int, 3> HeadBuffer;
  Prop<int, 3> HighPosition;
  Prop<int, 3> LowPosition;
  Prop<CRVRect<int>, 3> MarkerDeflate;
  Prop<const tagsRVPMBARDrawing*, 1> BarDrawing;

 private:
  struct Look;
  void Draw(IRVMemoryRC* context, CRV_ControlBase* control);
  void DrawHeader(HDC dc, const RECT& rect, unsigned int flags);
  void DrawBar(HDC dc, int bar, int used, const RECT& clip, CRV_ControlBase* control);
  bool BuildGenericDib(CRV_DIB* target, const CRV_DIB* source, const RECT& part, CRV_ControlBase* control);

  CRV_PeakMeterCtrlGUIBase* m_self = nullptr;
  SmartPointer<Look> m_look;
};
