/*
 * Declares the object that holds a slider's look and layout and paints the slider from them. The
 * layout numbers are read back without naming a control, while the methods that compute them take
 * one, so an object carries the layout of one control at a time. Image slots, drawing options and
 * colours feed the private painting methods. Values pass through virtual accessor pairs, with
 * public properties of the same names beside them. The track ends must be known before a value's
 * pixel, and that pixel before the thumb's rectangle.
 */
#pragma once
// The renderer of the skinned slider: computes the track, the thumb's
// place for the value and the default value, and paints background,
// default marker, position indicator and thumb (images, a gadget thumb
// from the two ends of its image, or a colour-drawn small bar). The fader
// asks it where the thumb is and reads the track ends while dragging.

#include <utility>

#include "foundation/properties/CRVRect.h"
#include "gfx/dib/CRV_DIB.h"
#include "gfx/dib/SmartPointer.h"
#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "skin/core/listeners/CRVPropertyChangedListener.h"
#include "skin/core/listeners/CRV_ListenerAccu.h"
#include "skin/render/CRV_ControlGUIBase.h"

// A declaration is enough because this header uses the type only by reference; code that reads a
// value through it needs the full definition.
class IRVFaderValues;

// The RVF_ constants from here to RVF_POSITIONINDICATOR are distinct single bits, to be joined
// with | and tested with &. For example, RVF_HORIZONTAL | RVF_GADGETFADER is 0x9 and both can
// still be read from it.
constexpr unsigned int RVF_HORIZONTAL = 0x1;
constexpr unsigned int RVF_SIZEFROMBITMAP = 0x4;
constexpr unsigned int RVF_GADGETFADER = 0x8;
constexpr unsigned int RVF_DISABLE_USERINPUT = 0x10;
constexpr unsigned int RVF_WINDOWSBKG = 0x40;
constexpr unsigned int RVF_SMALLCONTROL = 0x80;
constexpr unsigned int RVF_HILITE_ZERO = 0x100;
constexpr unsigned int RVF_SMART_CONTROL = 0x1000;
constexpr unsigned int RVF_GENERIC_GRAPHICS = 0x8000;
constexpr unsigned int RVF_VORBEL_FADER = 0x20000;
constexpr unsigned int RVF_TRANSPARENT_THUMB = 0x100000;
constexpr unsigned int RVF_GENERIC_DRAWING = 0x400000;
constexpr unsigned int RVF_POSITIONINDICATOR = 0x1000000;
// These five are plain numbers, not bits: RVF_GENERIC_HORIZONTAL (3) equals 1 | 2, so compare them
// with == and not with &. They also overlap the flags above, as 1 is RVF_HORIZONTAL and 4 is
// RVF_SIZEFROMBITMAP, so they must not share a word with them.
constexpr unsigned int RVF_GENERIC_VERTICAL = 1;
constexpr unsigned int RVF_GENERIC_VDEFAULT = 2;
constexpr unsigned int RVF_GENERIC_HORIZONTAL = 3;
constexpr unsigned int RVF_GENERIC_GENERATE = 4;
constexpr unsigned int RVF_GENERIC_GENERATETILED = 5;

// As built, draw is 0 and the pen is black with width 1; penColor is a COLORREF, which keeps red
// in its low byte. The style is handed around in a smart pointer that can also be empty, so no
// style and a default style are different cases.
struct tagsRVFThumbStyle {
  unsigned char draw = 0;
  int penStyle = 0;
  int penWidth = 1;
  COLORREF penColor = 0;
};

// The fader's own listeners; no event goes through this list.
class CRV_FaderGUIBaseListenerAccu : public CRV_ListenerAccu {};

class CRV_FaderGUIBase : public CRV_ControlGUIBase,
                         public CRV_FaderGUIBaseListenerAccu,
                         public CRVPropertyChangedListener {
 public:
  // Must match the number of entries in Slot. The named image accessors below use the bare numbers
  // 0 to 7, so reordering Slot means changing them too.
  static constexpr int kSlots = 8;
  enum Slot { BACKGROUND, BACKGROUND_DEFAULT, THUMB, THUMB_DEFAULT, THUMB_BLINK, THUMB_DISABLED, INDICATOR, SPARE };
  // State bits are a separate set from the RVF_ options: 0x1000 here is also the value of
  // RVF_SMART_CONTROL, so the two sets must stay in different variables.
  static constexpr unsigned int STATE_BLINK = 0x1000;
  static constexpr unsigned int STATE_INITIALISED = 0x2000;
  static constexpr int PROPERTY_FADER_VALUE = 18;

  CRV_FaderGUIBase();
  ~CRV_FaderGUIBase() override;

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

  // Positions are single numbers along the track, not points, so the same accessors serve
  // horizontal and vertical faders; the number itself does not tell the axis.
  virtual long GetThumbPosition() const;
  virtual void SetThumbPosition(long position);
  virtual long GetTrackEnd() const;
  virtual void SetTrackEnd(long position);
  virtual long GetTrackStart() const;
  virtual void SetTrackStart(long position);
  virtual long GetDefaultPosition() const;
  virtual void SetDefaultPosition(long position);
  virtual CRVSize<int> GetThumbSize() const;
  virtual void SetThumbSize(CRVSize<int> size);
  virtual CRVRect<int> GetThumbRect() const;
  virtual void SetThumbRect(CRVRect<int> rect);
  virtual CRVRect<int> GetThumbMargins() const;
  virtual void SetThumbMargins(CRVRect<int> margins);
  virtual float GetThumbSizePercent() const;
  virtual void SetThumbSizePercent(float percent);
  virtual SmartPointer<tagsRVFThumbStyle> GetThumbStyle() const;
  virtual void SetThumbStyle(SmartPointer<tagsRVFThumbStyle> style);
  virtual RGBAColor<short> GetBarColor() const;
  virtual void SetBarColor(RGBAColor<short> colour);
  virtual RGBAColor<short> GetBarDefaultColor() const;
  virtual void SetBarDefaultColor(RGBAColor<short> colour);
  virtual RGBAColor<short> GetFrameColor() const;
  virtual void SetFrameColor(RGBAColor<short> colour);
  virtual RGBAColor<short> GetFrameZeroColor() const;
  virtual void SetFrameZeroColor(RGBAColor<short> colour);
  virtual RGBAColor<short> GetBarRestColor() const;
  virtual void SetBarRestColor(RGBAColor<short> colour);
  // The slot is a plain int, so the compiler does not stop a number outside Slot; pass 0 to kSlots
  // - 1, which is 0 to 7.
  virtual SmartPointer<CRV_DIB> GetDib(int slot) const;
  // Releases the slot's image (never empties it: skin images are shared).
  virtual void SetDib(int slot, SmartPointer<CRV_DIB> dib);
  // The named image accessors only forward to GetDib and SetDib. Both are virtual, so a class that
  // overrides them also changes what these forwarders do. The setters take the pointer by value
  // and move it on, which saves a copy.
  virtual SmartPointer<CRV_DIB> GetBackgroundDib() const { return GetDib(0); }
  virtual void SetBackgroundDib(SmartPointer<CRV_DIB> dib) { SetDib(0, std::move(dib)); }
  virtual SmartPointer<CRV_DIB> GetBackgroundDefaultDib() const { return GetDib(1); }
  virtual void SetBackgroundDefaultDib(SmartPointer<CRV_DIB> dib) { SetDib(1, std::move(dib)); }
  virtual SmartPointer<CRV_DIB> GetThumbDib() const { return GetDib(2); }
  virtual void SetThumbDib(SmartPointer<CRV_DIB> dib) { SetDib(2, std::move(dib)); }
  virtual SmartPointer<CRV_DIB> GetThumbDefaultDib() const { return GetDib(3); }
  virtual void SetThumbDefaultDib(SmartPointer<CRV_DIB> dib) { SetDib(3, std::move(dib)); }
  virtual SmartPointer<CRV_DIB> GetThumbBlinkDib() const { return GetDib(4); }
  virtual void SetThumbBlinkDib(SmartPointer<CRV_DIB> dib) { SetDib(4, std::move(dib)); }
  virtual SmartPointer<CRV_DIB> GetThumbDisabledDib() const { return GetDib(5); }
  virtual void SetThumbDisabledDib(SmartPointer<CRV_DIB> dib) { SetDib(5, std::move(dib)); }
  virtual SmartPointer<CRV_DIB> GetPositionIndicatorDib() const { return GetDib(6); }
  virtual void SetPositionIndicatorDib(SmartPointer<CRV_DIB> dib) { SetDib(6, std::move(dib)); }
  virtual SmartPointer<CRV_DIB> GetSpareDib() const { return GetDib(7); }
  virtual void SetSpareDib(SmartPointer<CRV_DIB> dib) { SetDib(7, std::move(dib)); }
  virtual SmartPointer<tagsRVGUIGenericOptions> GetBackgroundGeneric() const;
  virtual void SetBackgroundGeneric(SmartPointer<tagsRVGUIGenericOptions> options);
  virtual SmartPointer<tagsRVGUIGenericOptions> GetThumbGeneric() const;
  virtual void SetThumbGeneric(SmartPointer<tagsRVGUIGenericOptions> options);
  virtual SmartPointer<tagsRVGUIGenericOptions> GetIndicatorGeneric() const;
  virtual void SetIndicatorGeneric(SmartPointer<tagsRVGUIGenericOptions> options);

  // The call brings a property number but no new value, so the value has to be read from the
  // object that changed.
  void OnPropertyChanged(const CRV_Sender& sender, int property) override;

  // False for a placement outside the source, or when the image could not
  // be made (the slot keeps its image then).
  bool SetDibFromSource(int slot, CRV_DIB* source, const RECT* placement, CRV_ControlBase* control);
  bool HitTestThumb(POINT point, CRV_ControlBase* control) const;
  bool CheckPageDirection(POINT point, int& step, CRV_ControlBase* control) const;
  // Unlike SetThumbMargins and SetThumbSizePercent, these two also receive the control, so they
  // can work with its size and options, which the plain setters do not get.
  void ApplyThumbMargins(CRVRect<int> margins, CRV_ControlBase* control);
  void ApplyThumbSizePercent(float percent, CRV_ControlBase* control);
  // The track's ends for the control's size, then a value's pixel.
  void ComputeTrack(CRV_ControlBase* control);
  // The thumb's rectangle at the thumb's position, which a press is tested
  // against.
  void LayoutThumb(CRV_ControlBase* control);
  // Being const, it only returns the pixel; storing it as the thumb's or the default position is
  // left to the caller. Call it after ComputeTrack for the current size, or the pixel belongs to
  // the old track ends.
  long ValueToPosition(int value, CRV_ControlBase* control) const;
  // The target is written and the source only read. The part is a reference and cannot be left
  // out, unlike placement in SetDibFromSource, which is a pointer.
  bool BuildGenericDib(CRV_DIB* target, const CRV_DIB* source, const RECT& part, CRV_ControlBase* control);

  // Each property below has a Get and Set pair of the same name above. GetDib and SetDib have no
  // property because they need a slot number as well.
  template <typename T, int Access>
  using Prop = conceptual::Property<CRV_FaderGUIBase, T, Access>;
  Prop<long, 3> ThumbPosition;
  Prop<long, 3> TrackEnd;
  Prop<long, 3> TrackStart;
  Prop<long, 3> DefaultPosition;
  Prop<CRVSize<int>, 3> ThumbSize;
  Prop<CRVRect<int>, 3> ThumbRect;
  Prop<CRVRect<int>, 3> ThumbMargins;
  Prop<float, 3> ThumbSizePercent;
  Prop<SmartPointer<tagsRVFThumbStyle>, 3> ThumbStyle;
  Prop<RGBAColor<short>, 3> BarColor;
  Prop<RGBAColor<short>, 3> BarDefaultColor;
  Prop<RGBAColor<short>, 3> FrameColor;
  Prop<RGBAColor<short>, 3> FrameZeroColor;
  Prop<RGBAColor<short>, 3> BarRestColor;
  Prop<SmartPointer<CRV_DIB>, 3> BackgroundDib;
  Prop<SmartPointer<CRV_DIB>, 3> BackgroundDefaultDib;
  Prop<SmartPointer<CRV_DIB>, 3> ThumbDib;
  Prop<SmartPointer<CRV_DIB>, 3> ThumbDefaultDib;
  Prop<SmartPointer<CRV_DIB>, 3> ThumbBlinkDib;
  Prop<SmartPointer<CRV_DIB>, 3> ThumbDisabledDib;
  Prop<SmartPointer<CRV_DIB>, 3> PositionIndicatorDib;
  Prop<SmartPointer<CRV_DIB>, 3> SpareDib;
  Prop<SmartPointer<tagsRVGUIGenericOptions>, 3> BackgroundGeneric;
  Prop<SmartPointer<tagsRVGUIGenericOptions>, 3> ThumbGeneric;
  Prop<SmartPointer<tagsRVGUIGenericOptions>, 3> IndicatorGeneric;

 private:
  // Only named here, so its fields can change without touching the files that include this header.
  struct Look;
  // Has no argument for the normal, disabled, highlighted or pressed look, so that choice must
  // already be in the object's or the control's state when it is called.
  void Draw(IRVMemoryRC* context, CRV_ControlBase* control);
  // A reference cannot be null, so the caller must have found the IRVFaderValues side of the
  // control before it calls this or DrawThumb.
  void DrawBackground(HDC dc, const RECT& c, CRV_ControlBase* control, const IRVFaderValues& fader);
  void DrawPositionIndicator(HDC dc, const RECT& c, unsigned int flags);
  void DrawThumb(HDC dc, const RECT& c, CRV_ControlBase* control, const IRVFaderValues& fader);

  // Members are initialised in the order of declaration, so the properties above are built before
  // m_self and m_look. Their constructors may keep the address of m_self but must not read it.
  CRV_FaderGUIBase* m_self = nullptr;
  SmartPointer<Look> m_look;
};
