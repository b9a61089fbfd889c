#pragma once
// The renderer of skinned static text: a background (solid colour, stock
// grey or a skin image stretched, colour-keyed or sliced), an icon, and the
// text in its normal, disabled or active look, one line with alignment,
// scrolling, truncation and shadow, or through DrawText for paths, wrapped
// text and explicit formats. The look is cached while the context buffers.

#include <string>

#include "foundation/properties/CRVSize.h"
#include "gfx/dib/CRV_DIB.h"
#include "gfx/dib/SmartPointer.h"
#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "platform/mfc/CFont.h"
#include "skin/render/CRV_ControlGUIBase.h"
#include "skin/render/CRV_StaticGUIBaseListenerAccu.h"

class CDC;

class CRV_StaticGUIBase : public CRV_ControlGUIBase, public CRV_StaticGUIBaseListenerAccu {
 public:
  static constexpr int kTextBuffer = 2048;

  CRV_StaticGUIBase();
  ~CRV_StaticGUIBase() override;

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

  virtual void RenderBackground(IRVMemoryRC* context, CRV_ControlBase* control);
  virtual void RenderText(IRVMemoryRC* context, CRV_ControlBase* control);
  virtual void RenderIcon(IRVMemoryRC* context, CRV_ControlBase* control);

  virtual HICON GetIcon() const;
  virtual void SetIcon(HICON icon);
  virtual CRVRect<int> GetIconRect() const;
  virtual void SetIconRect(CRVRect<int> rect);
  virtual RGBAColor<short> GetBackgroundColor() const;
  virtual void SetBackgroundColor(RGBAColor<short> colour);
  virtual SmartPointer<CRV_DIB> GetBackgroundDIB() const;
  virtual void SetBackgroundDIB(SmartPointer<CRV_DIB> dib);
  virtual SmartPointer<tagsRVGUIGenericOptions> GetGenericOptions() const;
  virtual void SetGenericOptions(SmartPointer<tagsRVGUIGenericOptions> options);
  virtual long GetScrollOffset() const;
  virtual void SetScrollOffset(long offset);
  virtual CRVSize<int> GetMinTextExtent() const;
  virtual void SetMinTextExtent(CRVSize<int> extent);
  virtual CRVSize<int> GetMaxTextExtent() const;
  virtual void SetMaxTextExtent(CRVSize<int> extent);
  virtual RGBAColor<short> GetDisabledTextColor() const;
  virtual void SetDisabledTextColor(RGBAColor<short> colour);
  virtual RGBAColor<short> GetActiveTextColor() const;
  virtual void SetActiveTextColor(RGBAColor<short> colour);
  virtual SmartPointer<CFont> GetFont() const;
  virtual SmartPointer<LOGFONTA> GetNormalLogFont() const;
  virtual void SetNormalLogFont(SmartPointer<LOGFONTA> font);
  virtual SmartPointer<LOGFONTA> GetActiveLogFont() const;
  virtual void SetActiveLogFont(SmartPointer<LOGFONTA> font);
  virtual SmartPointer<LOGFONTA> GetDisabledLogFont() const;
  virtual void SetDisabledLogFont(SmartPointer<LOGFONTA> font);

  // The extent the control needs for its text, margins included; 0 x 0
  // without a device context or control.
  CRVSize<int> CalcTextSize(CDC* dc, CRV_ControlBase* control);
  // A background of the control's size from a part of a skin image, sliced
  // by the generic options' borders (type horizontal or vertical).
  bool BuildSlicedBackground(CRV_DIB* target, const CRV_DIB* source, int left, int top, int right, int bottom,
                             CRV_ControlBase* control);

  template <typename T, int Access>
  using Prop = conceptual::Property<CRV_StaticGUIBase, T, Access>;
  Prop<CRVSize<int>, 3> MinTextExtent;
  Prop<CRVSize<int>, 3> MaxTextExtent;
  Prop<long, 3> ScrollOffset;
  Prop<SmartPointer<LOGFONTA>, 3> NormalLogFont;
  Prop<SmartPointer<LOGFONTA>, 3> DisabledLogFont;
  Prop<SmartPointer<LOGFONTA>, 3> ActiveLogFont;
  Prop<SmartPointer<CFont>, 1> Font;
  Prop<RGBAColor<short>, 3> DisabledTextColor;
  Prop<RGBAColor<short>, 3> ActiveTextColor;
  Prop<RGBAColor<short>, 3> BackgroundColor;
  Prop<HICON, 3> Icon;
  Prop<CRVRect<int>, 3> IconRect;
  Prop<SmartPointer<CRV_DIB>, 3> BackgroundDIB;
  Prop<SmartPointer<tagsRVGUIGenericOptions>, 3> GenericOptions;

 private:
  struct State;
  enum class Way { TextOut, DrawText };
  void SelectFontFromLogFont(const LOGFONTA& font);
  void DrawLook(IRVMemoryRC* context, CRV_ControlBase* control);
  void DrawString(IRVMemoryRC* context, CRV_ControlBase* control, const std::string& text, RECT rect,
                  unsigned int format, POINT at, Way way);
  void TruncateToWidth(CDC* dc, int width, std::string& text);

  CRV_StaticGUIBase* m_self = nullptr;
  SmartPointer<State> m_state;
};
