#pragma once
// The mixin base of every skinned control and dialog: a listener list that
// announces property changes, nineteen typed properties over one settings
// record, and the old-style skin reader. The base draws nothing and owns no
// window; a concrete control is also a window and overrides the accessors
// that must act on it (each property calls its accessor virtually).

#include "gfx/dib/SmartPointer.h"
#include "platform/base/CString.h"
#include "skin/core/controlbase/CRVControlSettings.h"
#include "skin/core/controlbase/CRVLegacyIniFileSupport.h"
#include "skin/core/listeners/CRVPropertyChangedListenerAccu.h"
#include "foundation/properties/Property.h"
#include "foundation/properties/RGBAColor.h"

class CRV_ControlBase : public CRVPropertyChangedListenerAccu, public CRVLegacyIniFileSupport {
 public:
  // The numbers that FirePropertyChanged carries; concrete controls number
  // their own properties from PROPERTY_FIRST_CONTROL on.
  enum PropertyNumber {
    PROPERTY_CONTROLID = 0,
    PROPERTY_INTEGERSETTING = 1,
    PROPERTY_TEXTSETTING = 2,
    PROPERTY_OPTIONS = 3,
    PROPERTY_EXTENDEDFLAGS = 4,
    PROPERTY_STYLE = 5,
    PROPERTY_STATE = 6,
    PROPERTY_POSITION = 7,
    PROPERTY_SIZE = 8,
    PROPERTY_AREA = 9,
    PROPERTY_ALPHA = 10,
    PROPERTY_VISIBILITY = 11,
    PROPERTY_FOREGROUNDCOLOR = 12,
    PROPERTY_TEXT = 13,
    PROPERTY_BACKGROUNDCOLOR = 14,
    PROPERTY_CONTENTMARGINS = 15,
    PROPERTY_CONTENTFORMAT = 16,
    PROPERTY_FIRST_CONTROL = 17,
  };

  template <typename T, int Access>
  using Prop = conceptual::Property<CRV_ControlBase, T, Access>;

  CRV_ControlBase();
  ~CRV_ControlBase() override;
  CRV_ControlBase(const CRV_ControlBase&) = delete;
  CRV_ControlBase& operator=(const CRV_ControlBase&) = delete;

  // Redraws the object at once when it is also a window; 0 otherwise.
  virtual BOOL Redraw();
  // Marks the end of the control's set-up.
  virtual void Initialize();

  // ---- accessors (each getter before its setter) -----------------------------
  virtual unsigned int GetControlId() const;
  virtual void SetControlId(unsigned int id);
  virtual int GetIntegerSetting() const;
  virtual void SetIntegerSetting(int value);
  virtual int GetInitialized() const;
  virtual CString GetTextSetting() const;
  virtual void SetTextSetting(CString text);
  virtual unsigned int GetOptions() const;
  virtual void SetOptions(unsigned int options);
  virtual unsigned int GetExtendedFlags() const;
  virtual void SetExtendedFlags(unsigned int flags);
  // Not GetStyle: a control is also a window, whose GetStyle answers the window style.
  virtual unsigned int GetControlStyle() const;
  virtual void SetControlStyle(unsigned int style);
  virtual unsigned int GetState() const;
  // Fires PROPERTY_STATE when the value changes.
  virtual void SetState(unsigned int state);
  virtual CRVPoint<int> GetPosition() const;
  virtual void SetPosition(CRVPoint<int> position);
  virtual CRVSize<int> GetSize() const;
  virtual void SetSize(CRVSize<int> size);
  virtual CRVRect<int> GetArea() const;
  virtual void SetArea(CRVRect<int> area);
  virtual bool GetDrawable() const;
  virtual unsigned char GetAlpha() const;
  virtual void SetAlpha(unsigned char alpha);
  virtual EVisibility GetVisibility() const;
  virtual void SetVisibility(EVisibility visibility);
  virtual RGBAColor<short> GetForegroundColor() const;
  virtual void SetForegroundColor(RGBAColor<short> colour);
  virtual CString GetText() const;
  virtual void SetText(CString text);
  virtual RGBAColor<short> GetBackgroundColor() const;
  virtual void SetBackgroundColor(RGBAColor<short> colour);
  virtual CRVRect<int> GetContentMargins() const;
  virtual void SetContentMargins(CRVRect<int> margins);
  virtual unsigned int GetContentFormat() const;
  virtual void SetContentFormat(unsigned int format);

  // ---- properties, in the order they are built ---------------------------------
  Prop<unsigned int, 3> ControlId;
  Prop<int, 1> Initialized;
  Prop<int, 3> IntegerSetting;
  Prop<CString, 3> TextSetting;
  Prop<unsigned int, 3> ExtendedFlags;
  Prop<unsigned int, 3> Options;
  Prop<unsigned int, 3> Style;
  Prop<unsigned int, 3> State;
  Prop<CRVPoint<int>, 3> Position;
  Prop<CRVRect<int>, 3> Area;
  Prop<CRVSize<int>, 3> Size;
  Prop<bool, 1> Drawable;
  Prop<EVisibility, 3> Visibility;
  Prop<unsigned char, 3> Alpha;
  Prop<RGBAColor<short>, 3> ForegroundColor;
  Prop<CString, 3> Text;
  Prop<RGBAColor<short>, 3> BackgroundColor;
  Prop<CRVRect<int>, 3> ContentMargins;
  Prop<unsigned int, 3> ContentFormat;

 protected:
  CRVControlSettings& Settings() const { return *m_settings; }

 private:
  CRV_ControlBase* m_owner = nullptr;  // the properties' owner word
  SmartPointer<CRVControlSettings> m_settings;
};
