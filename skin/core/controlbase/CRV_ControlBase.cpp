#include "skin/core/controlbase/CRV_ControlBase.h"

#include "platform/mfc/CWnd.h"
#include "skin/core/listeners/CRV_Sender.h"

using Base = CRV_ControlBase;

CRV_ControlBase::CRV_ControlBase()
    : ControlId(&m_owner, &Base::GetControlId, &Base::SetControlId),
      Initialized(&m_owner, &Base::GetInitialized),
      IntegerSetting(&m_owner, &Base::GetIntegerSetting, &Base::SetIntegerSetting),
      TextSetting(&m_owner, &Base::GetTextSetting, &Base::SetTextSetting),
      ExtendedFlags(&m_owner, &Base::GetExtendedFlags, &Base::SetExtendedFlags),
      Options(&m_owner, &Base::GetOptions, &Base::SetOptions),
      Style(&m_owner, &Base::GetControlStyle, &Base::SetControlStyle),
      State(&m_owner, &Base::GetState, &Base::SetState),
      Position(&m_owner, &Base::GetPosition, &Base::SetPosition),
      Area(&m_owner, &Base::GetArea, &Base::SetArea),
      Size(&m_owner, &Base::GetSize, &Base::SetSize),
      Drawable(&m_owner, &Base::GetDrawable),
      Visibility(&m_owner, &Base::GetVisibility, &Base::SetVisibility),
      Alpha(&m_owner, &Base::GetAlpha, &Base::SetAlpha),
      ForegroundColor(&m_owner, &Base::GetForegroundColor, &Base::SetForegroundColor),
      Text(&m_owner, &Base::GetText, &Base::SetText),
      BackgroundColor(&m_owner, &Base::GetBackgroundColor, &Base::SetBackgroundColor),
      ContentMargins(&m_owner, &Base::GetContentMargins, &Base::SetContentMargins),
      ContentFormat(&m_owner, &Base::GetContentFormat, &Base::SetContentFormat),
      m_settings(SmartPointer<CRVControlSettings>::Owning(new CRVControlSettings)) {
  // Last: the properties come alive only now.
  m_owner = this;
}

// Members go in reverse: the settings record first, then the properties
// (each telling its observers), then the legacy reader and the list. The
// properties are made inert first, so an observer that writes one while it
// is told of its end cannot reach the released record.
CRV_ControlBase::~CRV_ControlBase() { m_owner = nullptr; }

BOOL CRV_ControlBase::Redraw() {
  if (auto* window = dynamic_cast<CWnd*>(this); window && window->GetSafeHwnd())
    return window->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
  return 0;
}

void CRV_ControlBase::Initialize() { Settings().initialized = 1; }

unsigned int CRV_ControlBase::GetControlId() const { return Settings().controlId; }
void CRV_ControlBase::SetControlId(unsigned int id) { Settings().controlId = id; }
int CRV_ControlBase::GetIntegerSetting() const { return Settings().integerSetting; }
void CRV_ControlBase::SetIntegerSetting(int value) { Settings().integerSetting = value; }
int CRV_ControlBase::GetInitialized() const { return Settings().initialized; }
CString CRV_ControlBase::GetTextSetting() const { return Settings().textSetting; }
void CRV_ControlBase::SetTextSetting(CString text) { Settings().textSetting = text; }
unsigned int CRV_ControlBase::GetOptions() const { return Settings().options; }
void CRV_ControlBase::SetOptions(unsigned int options) { Settings().options = options; }
unsigned int CRV_ControlBase::GetExtendedFlags() const { return Settings().extendedFlags; }
void CRV_ControlBase::SetExtendedFlags(unsigned int flags) { Settings().extendedFlags = flags; }
unsigned int CRV_ControlBase::GetControlStyle() const { return Settings().style; }
void CRV_ControlBase::SetControlStyle(unsigned int style) { Settings().style = style; }
unsigned int CRV_ControlBase::GetState() const { return Settings().state; }

void CRV_ControlBase::SetState(unsigned int state) {
  if (Settings().state == state) return;
  Settings().state = state;
  FirePropertyChanged(CRV_Sender(this), PROPERTY_STATE);
}

CRVPoint<int> CRV_ControlBase::GetPosition() const { return Settings().position; }
void CRV_ControlBase::SetPosition(CRVPoint<int> position) { Settings().position = position; }
CRVSize<int> CRV_ControlBase::GetSize() const { return Settings().size; }
void CRV_ControlBase::SetSize(CRVSize<int> size) { Settings().size = size; }
CRVRect<int> CRV_ControlBase::GetArea() const { return Settings().area; }
void CRV_ControlBase::SetArea(CRVRect<int> area) { Settings().area = area; }
bool CRV_ControlBase::GetDrawable() const { return true; }
unsigned char CRV_ControlBase::GetAlpha() const { return 255; }
void CRV_ControlBase::SetAlpha(unsigned char) {}
EVisibility CRV_ControlBase::GetVisibility() const { return Settings().visibility; }
void CRV_ControlBase::SetVisibility(EVisibility visibility) { Settings().visibility = visibility; }
RGBAColor<short> CRV_ControlBase::GetForegroundColor() const { return RGBAColor<short>{255, 0, 0, 255}; }
void CRV_ControlBase::SetForegroundColor(RGBAColor<short>) {}
CString CRV_ControlBase::GetText() const { return CString(); }
void CRV_ControlBase::SetText(CString) {}
RGBAColor<short> CRV_ControlBase::GetBackgroundColor() const { return RGBAColor<short>{0, 0, 0, 255}; }
void CRV_ControlBase::SetBackgroundColor(RGBAColor<short>) {}
CRVRect<int> CRV_ControlBase::GetContentMargins() const { return CRVRect<int>{}; }
void CRV_ControlBase::SetContentMargins(CRVRect<int>) {}
unsigned int CRV_ControlBase::GetContentFormat() const { return 0; }
void CRV_ControlBase::SetContentFormat(unsigned int) {}
