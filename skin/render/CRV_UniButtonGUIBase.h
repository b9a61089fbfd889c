#pragma once
// The renderer of the skinned button: nine image slots (five standard
// images, mouse-over, pressed, disabled, marker), a font and a text colour
// per state, a marker, a focus frame and the caption (plain, anti-aliased
// over alpha images, or markup). The picture stays cached in the render
// context until something marks it out of date.

#include <vector>

#include "foundation/properties/CRVSize.h"
#include "gfx/dib/CRV_DIB.h"
#include "gfx/dib/SmartPointer.h"
#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "platform/mfc/CFont.h"
#include "skin/core/listeners/CRVPropertyChangedListener.h"
#include "skin/render/CRVMarkupTextDocument.h"
#include "skin/render/CRV_ControlGUIBase.h"
#include "skin/render/CRV_UniButtonGUIBaseListenerAccu.h"
#include "skin/render/tagsRVBBorderStyle.h"

class CDC;

class CRV_UniButtonGUIBase : public CRV_ControlGUIBase,
                             public CRV_UniButtonGUIBaseListenerAccu,
                             public CRVPropertyChangedListener {
 public:
  CRV_UniButtonGUIBase();
  ~CRV_UniButtonGUIBase() override;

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

  virtual unsigned int GetFlags() const;
  virtual void SetFlags(unsigned int flags);
  virtual RGBAColor<short> GetHilitePressedTextColor() const;
  virtual void SetHilitePressedTextColor(RGBAColor<short> colour);
  virtual RGBAColor<short> GetPressedTextColor() const;
  virtual void SetPressedTextColor(RGBAColor<short> colour);
  virtual RGBAColor<short> GetDisabledTextColor() const;
  virtual void SetDisabledTextColor(RGBAColor<short> colour);
  virtual CRVSize<int> GetMinTextExtent() const;
  virtual void SetMinTextExtent(CRVSize<int> extent);
  virtual CRVSize<int> GetMaxTextExtent() const;
  virtual void SetMaxTextExtent(CRVSize<int> extent);
  virtual tagsRVBBorderStyle GetBorderStyle() const;
  virtual void SetBorderStyle(tagsRVBBorderStyle style);
  virtual unsigned int GetMarkerStyle() const;
  virtual void SetMarkerStyle(unsigned int style);
  virtual CRVRect<int> GetMarkerRect() const;
  virtual void SetMarkerRect(CRVRect<int> rect);
  virtual SmartPointer<CRV_DIB> GetCurrentDib() const;
  virtual void SetCurrentDib(SmartPointer<CRV_DIB> dib);
  virtual SmartPointer<CRV_DIB> GetStandardDib() const;
  virtual void SetStandardDib(SmartPointer<CRV_DIB> dib);
  virtual SmartPointer<CRV_DIB> GetSecondDib() const;
  virtual void SetSecondDib(SmartPointer<CRV_DIB> dib);
  virtual SmartPointer<CRV_DIB> GetThirdDib() const;
  virtual void SetThirdDib(SmartPointer<CRV_DIB> dib);
  virtual SmartPointer<CRV_DIB> GetFourthDib() const;
  virtual void SetFourthDib(SmartPointer<CRV_DIB> dib);
  virtual SmartPointer<CRV_DIB> GetFifthDib() const;
  virtual void SetFifthDib(SmartPointer<CRV_DIB> dib);
  virtual SmartPointer<CRV_DIB> GetMouseOverDib() const;
  virtual void SetMouseOverDib(SmartPointer<CRV_DIB> dib);
  virtual SmartPointer<CRV_DIB> GetPressedDib() const;
  virtual void SetPressedDib(SmartPointer<CRV_DIB> dib);
  virtual SmartPointer<CRV_DIB> GetDisabledDib() const;
  virtual void SetDisabledDib(SmartPointer<CRV_DIB> dib);
  virtual SmartPointer<CRV_DIB> GetMarkerDib() const;
  virtual void SetMarkerDib(SmartPointer<CRV_DIB> dib);
  virtual short GetDisabledDibIndex() const;
  virtual void SetDisabledDibIndex(short index);
  virtual short GetDisabledCheckedDibIndex() const;
  virtual void SetDisabledCheckedDibIndex(short index);
  virtual SmartPointer<tagsRVGUIGenericOptions> GetGenericOptions() const;
  virtual void SetGenericOptions(SmartPointer<tagsRVGUIGenericOptions> options);
  virtual int GetStandardDibIndex() const;
  virtual void SetStandardDibIndex(int index);
  virtual SmartPointer<LOGFONTA> GetNormalFont() const;
  virtual void SetNormalFont(SmartPointer<LOGFONTA> font);
  virtual SmartPointer<LOGFONTA> GetDisabledFont() const;
  virtual void SetDisabledFont(SmartPointer<LOGFONTA> font);
  virtual SmartPointer<LOGFONTA> GetPressedFont() const;
  virtual void SetPressedFont(SmartPointer<LOGFONTA> font);
  virtual SmartPointer<LOGFONTA> GetHighlightedFont() const;
  virtual void SetHighlightedFont(SmartPointer<LOGFONTA> font);
  virtual SmartPointer<CFont> GetCurrentFont() const;
  virtual RGBAColor<short> GetExtraColor() const;
  virtual void SetExtraColor(RGBAColor<short> colour);
  virtual RGBAColor<short> GetHighlightedTextColor() const;
  virtual void SetHighlightedTextColor(RGBAColor<short> colour);
  virtual RGBAColor<short> GetBorderColor() const;
  virtual void SetBorderColor(RGBAColor<short> colour);
  virtual RGBAColor<short> GetMarkerColor() const;
  virtual void SetMarkerColor(RGBAColor<short> colour);
  virtual HICON GetIcon() const;
  virtual void SetIcon(HICON icon);
  virtual CRVRect<int> GetIconRect() const;
  virtual void SetIconRect(CRVRect<int> rect);

  // A change of the button's state word (property 6) marks the look.
  void OnPropertyChanged(const CRV_Sender& sender, int property) override;

  // The caption's size with margins; the control's size without caption.
  CRVSize<int> GetTextExtent(CRV_ControlBase* control);
  // Cuts (or generates) the image of `type` from a part of a skin image;
  // non-zero on success. A failure keeps the slot's image.
  int SetDibFromSource(int type, CRV_DIB* source, const RECT* rect, CRV_ControlBase* control);
  // Pictures generated for the control's size (generic graphics) are made
  // again from the parts they came from when the control's size changed;
  // false when there were none.
  bool RegenerateForSize(CRV_ControlBase* control);
  // The slot's image without taking a reference; null outside 0-8.
  CRV_DIB* GetDib(int type, int unused, CRV_ControlBase* control) const;
  // Where the caption goes in a w x h button before the margins: centred
  // unless the control's flags ask for free layout; the alignment bits
  // (RVB_TEXT_) applied left, right, top, bottom, the later ones winning.
  static RECT CaptionRect(int w, int h, SIZE extent, unsigned int controlFlags, unsigned int alignment);
  // The source rectangle last accepted for a slot.
  RECT GetPlacement(int type) const;

  template <typename T, int Access>
  using Prop = conceptual::Property<CRV_UniButtonGUIBase, T, Access>;
  Prop<CRVSize<int>, 3> MinTextExtent;
  Prop<CRVSize<int>, 3> MaxTextExtent;
  Prop<tagsRVBBorderStyle, 3> BorderStyle;
  Prop<unsigned int, 3> MarkerStyle;
  Prop<CRVRect<int>, 3> MarkerRect;
  Prop<unsigned int, 3> Flags;
  Prop<SmartPointer<LOGFONTA>, 3> NormalFont;
  Prop<SmartPointer<LOGFONTA>, 3> DisabledFont;
  Prop<SmartPointer<LOGFONTA>, 3> PressedFont;
  Prop<SmartPointer<LOGFONTA>, 3> HighlightedFont;
  Prop<SmartPointer<CFont>, 1> CurrentFont;
  Prop<RGBAColor<short>, 3> HilitePressedTextColor;
  Prop<RGBAColor<short>, 3> PressedTextColor;
  Prop<RGBAColor<short>, 3> DisabledTextColor;
  Prop<RGBAColor<short>, 3> ExtraColor;
  Prop<RGBAColor<short>, 3> HighlightedTextColor;
  Prop<RGBAColor<short>, 3> BorderColor;
  Prop<RGBAColor<short>, 3> MarkerColor;
  Prop<HICON, 3> Icon;
  Prop<CRVRect<int>, 3> IconRect;
  Prop<SmartPointer<CRV_DIB>, 3> CurrentDib;
  Prop<SmartPointer<CRV_DIB>, 3> StandardDib;
  Prop<SmartPointer<CRV_DIB>, 3> SecondDib;
  Prop<SmartPointer<CRV_DIB>, 3> ThirdDib;
  Prop<SmartPointer<CRV_DIB>, 3> FourthDib;
  Prop<SmartPointer<CRV_DIB>, 3> FifthDib;
  Prop<SmartPointer<CRV_DIB>, 3> MouseOverDib;
  Prop<SmartPointer<CRV_DIB>, 3> PressedDib;
  Prop<SmartPointer<CRV_DIB>, 3> DisabledDib;
  Prop<SmartPointer<CRV_DIB>, 3> MarkerDib;
  Prop<short, 3> DisabledDibIndex;
  Prop<short, 3> DisabledCheckedDibIndex;
  Prop<SmartPointer<tagsRVGUIGenericOptions>, 3> GenericOptions;
  Prop<int, 3> StandardDibIndex;

 private:
  struct Look;
  void SelectFont(int slot);
  void SetSlot(int type, SmartPointer<CRV_DIB> dib);
  void Render(IRVMemoryRC* context, CRV_ControlBase* control);
  void DrawPlainCaption(CDC* dc, CRV_ControlBase* control);
  void DrawAntialiasedCaption(HDC dc, const std::string& caption, const RECT& rect, COLORREF colour);
  void DrawMarkupCaption(IRVMemoryRC* context, CRV_ControlBase* control);
  void DrawMarker(HDC dc);
  void DrawFocusFrame(HDC dc, CRV_ControlBase* control);
  bool Generate(CRV_DIB& target, const CRV_DIB& source, const RECT& rect, CRV_ControlBase* control);

  CRV_UniButtonGUIBase* m_self = nullptr;
  SmartPointer<Look> m_look;
};
