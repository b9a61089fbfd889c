#pragma once
// The plain renderer of the colour frame: a solid background, a one-pixel
// frame and an etched separator line, from a palette of 14 colours. It
// never caches: every paint draws the whole picture.

#include "foundation/properties/CRVRect.h"
#include "gfx/dib/CRV_DIB.h"
#include "gfx/dib/SmartPointer.h"
#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "skin/core/listeners/CRVPropertyChangedListener.h"
#include "skin/render/CRV_ControlGUIBase.h"

class CDC;
class IRVColorFrameWindow;

constexpr unsigned int RVCOLF_FLG_SIMPLE = 16;
constexpr unsigned int RVCOLF_FLG_SOLID = 32;
constexpr unsigned int RVCOLF_FLG_EXTENDEDDESIGN = 64;
constexpr unsigned int RVCOLF_FLG_GENERICDRAWING = 128;
constexpr unsigned int RVCOLF_FLG_NOCAPTION = 1024;
constexpr unsigned int RVCOLF_FLG_AS_LINE = 2048;
constexpr unsigned int RVCOLF_FLG_DRAWTRANSPARENT = 4096;

class CRV_ColorFrameGUIBase : public CRV_ControlGUIBase, public CRVPropertyChangedListener {
 public:
  static constexpr int kColours = 14;
  static constexpr int COLOR_FRAME = 0;
  static constexpr int COLOR_LINE_HIGHLIGHT = 3;
  static constexpr int COLOR_LINE_SHADOW = 4;
  static constexpr int COLOR_BACKGROUND = 11;

  CRV_ColorFrameGUIBase();
  ~CRV_ColorFrameGUIBase() override;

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
  virtual CRVRect<int> GetFrameMargins() const;
  virtual void SetFrameMargins(CRVRect<int> margins);
  virtual int GetCaptionHeight() const;
  virtual void SetCaptionHeight(int height);
  virtual SmartPointer<LOGFONTA> GetFont() const;
  virtual void SetFont(SmartPointer<LOGFONTA> font);
  virtual SmartPointer<tagsRVGUIGenericOptions> GetGenericOptions() const;
  virtual void SetGenericOptions(SmartPointer<tagsRVGUIGenericOptions> options);
  virtual void SetTransparencyColor(RGBAColor<short> colour);

  void OnPropertyChanged(const CRV_Sender& sender, int property) override;
  // Indices 0 to 13; others are ignored.
  void SetColor(int index, RGBAColor<short> colour);
  RGBAColor<short> GetColor(int index) const;

  template <typename T, int Access>
  using Prop = conceptual::Property<CRV_ColorFrameGUIBase, T, Access>;
  Prop<CRVRect<int>, 3> FrameMargins;
  Prop<SmartPointer<tagsRVGUIGenericOptions>, 3> GenericOptions;
  Prop<SmartPointer<LOGFONTA>, 3> Font;
  Prop<int, 3> CaptionHeight;
  Prop<RGBAColor<short>, 3> TransparencyColor;  // set only

 protected:
  // The frame's picture; the extended renderer draws its own.
  virtual void Draw(IRVMemoryRC* context, CRV_ControlBase* control);
  void DrawEtchedLine(HDC dc, const RECT& r, const IRVColorFrameWindow& window) const;
  static COLORREF Ref(const RGBAColor<short>& c);

  CRV_ColorFrameGUIBase* m_frame = nullptr;

 private:
  struct Look;
  SmartPointer<Look> m_look;
};
