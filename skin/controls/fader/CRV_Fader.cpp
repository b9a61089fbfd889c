/*
 * Runs a slider: it keeps a value, its limits and the thumb's place in step and reports changes.
 * WindowProc turns mouse, key, timer and trackbar messages into value changes; a drag works in
 * thumb pixels that are converted to a value, while outside calls go through SetValue, which
 * clamps. The Store methods write the fields and fire property changes, and Notify tells the
 * parent window and the position listeners. An inert slider walks towards m_target on a timer
 * instead of jumping there. Paint draws nothing until the control is initialized, so Initialize
 * completes a set-up.
 */
#include "skin/controls/fader/CRV_Fader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gfx/dib/CRV_DIB.h"
#include "gfx/layered/CRV_PerPixelAlphaWindow.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CPaintDC.h"
#include "platform/user/User.h"
#include "skin/controls/defaults/ToolkitDefaults.h"
#include "skin/core/controlbase/CRVHighPerformanceTimer.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/render/CRV_FaderGUIBase.h"

namespace {

// The same number as the skinned edit's RVE_WM_STEP; the low word of wParam carries the signed
// wheel amount.
constexpr UINT kWheelMessage = 0x4E0;
constexpr UINT kMouseMoveReport = 0x901A;
constexpr unsigned int kStateEnabled = 0x1;
constexpr unsigned int kStateInactive = 0x2000;
constexpr unsigned int kStateClearedOnDestroy = 0x100;
// Timer intervals in milliseconds, for the inert approach and the zoom drag.
constexpr int kSmoothPeriod = 30;
constexpr int kZoomPeriod = 40;

// TBM_ messages a slider may stand in for.
constexpr UINT kTbmGetPos = 0x400;
constexpr UINT kTbmGetRangeMin = 0x401;
constexpr UINT kTbmGetRangeMax = 0x402;
constexpr UINT kTbmSetPos = 0x405;
constexpr UINT kTbmSetRange = 0x406;
constexpr UINT kTbmSetPageSize = 0x415;
constexpr UINT kTbmGetPageSize = 0x416;

}  // namespace

CRV_Fader::CRV_Fader()
    : Value(&m_fader, &CRV_Fader::GetValue, &CRV_Fader::StoreValue),
      DefaultValue(&m_fader, &CRV_Fader::GetDefaultValue, &CRV_Fader::StoreDefaultValue),
      Minimum(&m_fader, &CRV_Fader::GetMinimum, &CRV_Fader::StoreMinimum),
      Maximum(&m_fader, &CRV_Fader::GetMaximum, &CRV_Fader::StoreMaximum),
      ZoomState(&m_fader, &CRV_Fader::GetZoomState),
      m_renderer(std::make_unique<CRV_FaderGUIBase>()) {
  // The properties above were given the address of m_fader, so it must point here before one of
  // them is first read or set.
  m_fader = this;
  CRVPropertyChangedListener& rendererPart = *m_renderer;
  // The renderer joins the property listeners, so the changes fired by the Store methods can reach
  // it; the destructor takes it off again.
  CRV_ControlBase::RegisterListener(&rendererPart, 0);
  SetOptions(RVF_DEFAULT_FLAGS);
  SetExtendedFlags(RVF_DEFAULT_XFLAGS);
}

CRV_Fader::~CRV_Fader() {
  if (GetSafeHwnd()) {
    if (m_inertTimer) KillTimer(RVF_TIMER_INERT);
    // Killing a timer that is not running merely fails, so this one needs no flag.
    KillTimer(RVF_TIMER_ZOOM);
  }
  if (m_renderer) {
    CRVPropertyChangedListener& rendererPart = *m_renderer;
    // Taken off the listener list before the reset below, or the list would keep a pointer to a
    // deleted renderer.
    CRV_ControlBase::UnregisterListener(&rendererPart);
  }
  // The zoom window may hold this slider as a listener, so it must forget it before the slider is
  // gone.
  if (m_zoom && m_zoom->window) m_zoom->window->CRV_PerPixelAlphaWindow::LayerListeners::RemoveListener(this);
  m_zoom = SmartPointer<FaderZoomState>();
  m_renderer.reset();
  // Destroying the window still sends messages to WindowProc while m_renderer is already null;
  // Paint, SyncThumb and the size handler test for that.
  if (GetSafeHwnd()) DestroyWindow();
}

CRV_Sender CRV_Fader::Sender() const {
  // Without a window there is no dialog id to ask for, so the id is 0.
  return CRV_Sender(const_cast<CRV_Fader*>(this), GetSafeHwnd() ? static_cast<UINT_PTR>(GetDlgCtrlID()) : 0);
}

// The handle is kept raw and the window may be destroyed before the slider, so it is tested on
// each use.
HWND CRV_Fader::NotifyWindow() const { return m_notify && ::IsWindow(m_notify) ? m_notify : nullptr; }

// The high bit of GetKeyState means the key is held down; the low bit is the toggle state and must
// not count.
bool CRV_Fader::ShiftDown() const { return (::GetKeyState(VK_SHIFT) & 0x8000) != 0; }

// ---- set-up -----------------------------------------------------------------------

void CRV_Fader::Setup(UINT id, long maximum, long defaultValue, long value, CWnd* notify, unsigned int flags,
                      unsigned int extendedFlags, bool initialize) {
  SetControlId(id);
  m_notify = notify ? notify->GetSafeHwnd() : nullptr;
  SetState(GetState() | kStateInactive);
  // The flags go in before the values, because StoreValue looks at the options.
  SetFlagWords(flags, extendedFlags);
  StoreMaximum(maximum);
  // The minimum is set to 0 here; a range that starts elsewhere needs a SetRange afterwards. The
  // value and the default are stored as given, so the caller must pass them within 0..maximum.
  StoreMinimum(0);
  m_lastValue = value;
  SetValueProperty(value);
  // Target and value start equal, so an inert slider is at rest.
  m_target = value;
  StoreDefaultValue(defaultValue);
  m_step = 10;
  if ((flags & RVF_SMALLCONTROL) && GetSafeHwnd()) Size.Set(CRVSize<int>{GetSize().cx, 10});
  if (GetSafeHwnd()) {
    if (flags & RVF_INERT_FADER) {
      // The first tick finds the slider at rest and stops this timer again; SetSmoothTarget
      // restarts it when a drag sets a target.
      SetTimer(RVF_TIMER_INERT, kSmoothPeriod);
      m_inertTimer = true;
    } else {
      KillTimer(RVF_TIMER_INERT);
      m_inertTimer = false;
    }
  }
  if (initialize) Initialize();
}

void CRV_Fader::SetupWithBitmaps(UINT id, long maximum, long defaultValue, long value, CWnd* notify,
                                 unsigned int flags, unsigned int extendedFlags, bool initialize,
                                 const UINT resources[5]) {
  Setup(id, maximum, defaultValue, value, notify, flags, extendedFlags, initialize);
  if (!resources) return;
  const int images[5] = {CRV_FaderGUIBase::BACKGROUND, CRV_FaderGUIBase::THUMB, CRV_FaderGUIBase::THUMB_DEFAULT,
                         CRV_FaderGUIBase::THUMB_BLINK, CRV_FaderGUIBase::THUMB_DISABLED};
  for (int i = 0; i < 5; ++i) {
    // A zero id leaves that image as it is. The first resource that fails to load ends the loop,
    // and the images after it stay unset.
    if (resources[i] == 0) continue;
    if (!SetBitmapResource(images[i], resources[i])) return;
  }
}

bool CRV_Fader::SetupWithLayout(const tagsRVFLayout& l) {
  Setup(l.id, l.maximum, l.defaultValue, l.value, l.notify, l.flags, l.extendedFlags, l.initialize);
  if (!SetBitmap(CRV_FaderGUIBase::BACKGROUND, l.background, &l.rect)) return false;
  // These kinds use the whole rectangle as one thumb picture instead of a strip of states.
  if (l.flags & (RVF_GADGETFADER | RVF_SMART_CONTROL)) return SetBitmap(CRV_FaderGUIBase::THUMB, l.thumb, &l.rect);
  const bool horizontal = (l.flags & RVF_HORIZONTAL) != 0;
  // The strip holds normal, default and blink pictures in that order, side by side for a
  // horizontal slider and stacked for a vertical one. With rect.left 0 and a thumb 20 wide, the
  // horizontal parts start at x 0, 20 and 40.
  RECT part{l.rect.left, l.rect.top, l.rect.left + l.thumbWidth, l.rect.top + l.thumbHeight};
  for (int image : {CRV_FaderGUIBase::THUMB, CRV_FaderGUIBase::THUMB_DEFAULT, CRV_FaderGUIBase::THUMB_BLINK}) {
    if (!SetBitmap(image, l.thumb, &part)) return false;
    if (horizontal) ::OffsetRect(&part, l.thumbWidth, 0);
    else ::OffsetRect(&part, 0, l.thumbHeight);
  }
  return true;
}

bool CRV_Fader::Init(const tagsRVFInit* init, CWnd* dialog, UINT id) {
  if (!init || !dialog) return false;
  const DWORD o = init->options;
  // The window is subclassed or created first, since the position, style and timer steps below
  // work on it.
  if (o & RVF_OPT_SUBCLASS) {
    if (!dialog->GetDlgItem(static_cast<int>(id)) || !SubclassDlgItem(id, dialog)) return false;
  }
  if (o & RVF_OPT_CREATE) {
    if (!Create("", init->style, init->rect, dialog, id)) return false;
  }
  if ((o & RVF_OPT_STYLEEX) && GetSafeHwnd()) ModifyStyleEx(0, init->exStyle);
  if (o & RVF_OPT_MOVEWINDOW) {
    Position.Set(CRVPoint<int>{init->rect.left, init->rect.top});
    Size.Set(CRVSize<int>{init->rect.right - init->rect.left, init->rect.bottom - init->rect.top});
  }
  // Changes the source, and the type if it is not 0, of the current background record; a full
  // record given by the next option replaces the result.
  if (o & RVF_OPT_PREGENERIC) SetGenericSource(init->sourceRect, init->genericType);
  if (o & RVF_OPT_PREGENERICSTRUCT) SetGenericOptions(init->genericBackground, 0);
  if (o & RVF_OPT_PREGENERICSTRUCT_THUMB) SetGenericOptions(init->genericThumb, 1);
  if (o & RVF_OPT_PREGENERICSTRUCT_INDICATOR) SetGenericOptions(init->genericIndicator, 2);
  if (o & RVF_OPT_INIT)
    Setup(id, init->maximum, init->defaultValue, init->value, dialog, init->flags, init->extendedFlags, false);
  // Has to follow Setup, which puts the minimum back to 0.
  if (o & RVF_OPT_SETRANGE) SetRange(init->rangeMinimum, init->rangeMaximum, init->defaultValue);
  const struct {
    DWORD option;
    int image;
    const tagsRVFInit::Image* source;
  } images[] = {
      {RVF_OPT_BKGDIB, CRV_FaderGUIBase::BACKGROUND, &init->background},
      {RVF_OPT_BKGDEF, CRV_FaderGUIBase::BACKGROUND_DEFAULT, &init->backgroundDefault},
      {RVF_OPT_THUMBDIB, CRV_FaderGUIBase::THUMB, &init->thumb},
      {RVF_OPT_THUMBDEF, CRV_FaderGUIBase::THUMB_DEFAULT, &init->thumbDefault},
      {RVF_OPT_THUMBDIS, CRV_FaderGUIBase::THUMB_DISABLED, &init->thumbDisabled},
      {RVF_OPT_POSITIONINDICATORDIB, CRV_FaderGUIBase::INDICATOR, &init->indicator},
  };
  // Has to follow Setup as well: SetBitmap checks RVF_BACKBITMAPSIZE in the options to decide
  // whether the control takes the size of its background.
  for (const auto& i : images)
    if (o & i.option) SetBitmap(i.image, i.source->dib, &i.source->part);
  if (o & RVF_OPT_THUMBMARGINS) SetThumbMargins(init->thumbMargins);
  // Setup was told not to initialize, so this happens once, after the range, images and margins
  // are in place.
  Initialize();
  return true;
}

void CRV_Fader::SetFlagWords(unsigned int flags, unsigned int extendedFlags) {
  // Both words are replaced, not merged: a flag that is not passed is switched off.
  SetOptions(flags);
  SetExtendedFlags(extendedFlags);
  SetState(GetState() & ~kStateClearedOnDestroy);
}

void CRV_Fader::Initialize() {
  CRV_SimpleControl::Initialize();
  // The drawing buffer must match the control's size before the thumb is laid out and painted.
  m_rc.SetSize(GetSize());
  SyncThumb();
  if (m_renderer) m_renderer->Invalidate(this);
}

void CRV_Fader::SyncThumb() {
  if (!m_renderer) return;
  // The track ends must fit the current size before the value is mapped to a place between them.
  m_renderer->ComputeTrack(this);
  m_renderer->SetThumbPosition(m_renderer->ValueToPosition(static_cast<int>(m_value), this));
  // Laid out here as well as when drawn: a slider pressed before it was
  // drawn again since its value or size changed tested the press against
  // the thumb where it had been, or nowhere, and could not be dragged.
  m_renderer->LayoutThumb(this);
}

// ---- range and value ---------------------------------------------------------------

void CRV_Fader::SetValueProperty(long value) { Value.Set(value); }

// The setter behind the Value property. It neither clamps nor notifies the parent; callers that
// need this use SetValue.
void CRV_Fader::StoreValue(long value) {
  m_value = value;
  // Keeps the zoom drag's fractional position from holding on to an older value.
  if ((GetOptions() & RVF_ZOOM_FADER) && m_zoom) m_zoom->position = static_cast<double>(value);
  FirePropertyChanged(CRV_Sender(static_cast<CRV_ControlBase*>(this), GetControlId()), PROPERTY_VALUE);
  Refresh(false);
}

void CRV_Fader::StoreDefaultValue(long value) {
  m_default = value;
  FirePropertyChanged(CRV_Sender(static_cast<CRV_ControlBase*>(this), GetControlId()), PROPERTY_DEFAULTVALUE);
}

void CRV_Fader::StoreMinimum(long value) {
  m_minimum = value;
  FirePropertyChanged(CRV_Sender(static_cast<CRV_ControlBase*>(this), GetControlId()), PROPERTY_MINIMUM);
}

void CRV_Fader::StoreMaximum(long value) {
  m_maximum = value;
  FirePropertyChanged(CRV_Sender(static_cast<CRV_ControlBase*>(this), GetControlId()), PROPERTY_MAXIMUM);
}

void CRV_Fader::SetRange(long minimum, long maximum, long defaultValue) {
  StoreMaximum(maximum);
  StoreMinimum(minimum);
  // The default is pulled into the new range: a default of 80 with a range of 0..50 is stored as
  // 50.
  StoreDefaultValue(defaultValue < minimum ? minimum : std::min(defaultValue, maximum));
  // A client width of 0 would divide by zero. A range of 0..1000 on 250 pixels gives 4.0 units per
  // pixel.
  if ((GetOptions() & RVF_ZOOM_FADER) && m_zoom && m_zoom->clientWidth > 0)
    m_zoom->valuePerPixel = static_cast<double>(m_maximum - m_minimum) / m_zoom->clientWidth;
  Refresh(false);
}

bool CRV_Fader::SetMinMax(long minimum, long maximum) {
  // Empty and reversed ranges are refused and nothing changes, whereas SetRange stores what it is
  // given.
  if (minimum >= maximum) return false;
  SetRange(minimum, maximum, m_default);
  return true;
}

bool CRV_Fader::SetDefaultValue(long value) {
  // A default outside the range is refused here, not clamped as in SetRange.
  if (value < m_minimum || value > m_maximum) return false;
  if (value != m_default) {
    StoreDefaultValue(value);
    Refresh(false);
  }
  return true;
}

void CRV_Fader::SetValue(long value, bool notify, bool force) {
  // While the user drags, an outside value is dropped so the thumb is not pulled from under the
  // pointer; force overrides this.
  if ((m_dragging && !force) || !m_renderer) return;
  // std::clamp requires minimum <= maximum, so the range must be in order by now.
  value = std::clamp(value, m_minimum, m_maximum);
  // A value set from outside is where an inert slider rests; otherwise its
  // timer would pull the thumb back to the last dragged place.
  m_target = value;
  // Tested after the target is set, so setting the current value still ends a running approach: at
  // 150 on the way to 200, SetValue(150) makes 150 the target and the next tick stops the timer.
  // No notification goes out in this case.
  if (value == m_value) return;
  SetValueProperty(value);
  if (GetSafeHwnd()) Refresh(false);
  if (notify) Notify(SB_THUMBPOSITION);
}

long CRV_Fader::SetStep(long step) {
  const long previous = m_step;
  m_step = step;
  return previous;
}

// ---- looks ------------------------------------------------------------------------

bool CRV_Fader::SetBitmap(int image, CRV_DIB* dib, const RECT* source) {
  if (!m_renderer) return false;
  const bool done = m_renderer->SetDibFromSource(image, dib, source, this);
  // The control takes the size of its background here. The absolute value is needed because a
  // top-down DIB has a negative height.
  if (done && image == CRV_FaderGUIBase::BACKGROUND && (GetOptions() & RVF_BACKBITMAPSIZE)) {
    if (SmartPointer<CRV_DIB> background = m_renderer->GetBackgroundDib())
      Size.Set(CRVSize<int>{background->GetWidth(), std::abs(background->GetHeight())});
  }
  return done;
}

bool CRV_Fader::SetBitmapResource(int image, UINT resource) {
  if (!m_renderer) return false;
  // This DIB is destroyed on return, so the renderer must take what it needs from it during the
  // call.
  CRV_DIB loaded;
  if (!loaded.LoadFromResource(resource)) return false;
  const RECT whole{0, 0, loaded.GetWidth(), std::abs(loaded.GetHeight())};
  return SetBitmap(image, &loaded, &whole);
}

void CRV_Fader::SetGenericOptions(const tagsRVGUIGenericOptions& options, int part) {
  if (!m_renderer) return;
  // A new record on the heap, so the caller's options may go out of scope. Part 0 is the
  // background, 1 the thumb and 2 the indicator; other numbers change nothing.
  auto copy = SmartPointer<tagsRVGUIGenericOptions>::Owning(new tagsRVGUIGenericOptions(options));
  if (part == 0) m_renderer->SetBackgroundGeneric(copy);
  else if (part == 1) m_renderer->SetThumbGeneric(copy);
  else if (part == 2) m_renderer->SetIndicatorGeneric(copy);
}

void CRV_Fader::SetGenericSource(RECT rect, unsigned int type) {
  if (!m_renderer) return;
  SmartPointer<tagsRVGUIGenericOptions> current = m_renderer->GetBackgroundGeneric();
  // Works on a copy of the current record, so the other fields survive and the one in use is not
  // edited in place. Type 0 keeps the type already set.
  tagsRVGUIGenericOptions options = current ? *current : tagsRVGUIGenericOptions{};
  if (type != 0) options.type = static_cast<WORD>(type);
  options.source = rect;
  SetGenericOptions(options, 0);
}

void CRV_Fader::SetThumbMargins(RECT margins) {
  if (m_renderer) m_renderer->ApplyThumbMargins(CRVRect<int>{margins.left, margins.top, margins.right, margins.bottom}, this);
}

void CRV_Fader::SetThumbSize(int cx, int cy) {
  if (m_renderer) m_renderer->SetThumbSize(CRVSize<int>{cx, cy});
}

void CRV_Fader::SetThumbPercent(float percent) {
  if (m_renderer) m_renderer->ApplyThumbSizePercent(percent, this);
}

float CRV_Fader::GetThumbPercent() const { return m_renderer ? m_renderer->GetThumbSizePercent() : -1.0f; }

void CRV_Fader::SetThumbStyle(int draw, int penStyle, int penWidth, COLORREF penColor) {
  if (!m_renderer) return;
  auto style = SmartPointer<tagsRVFThumbStyle>::Owning(new tagsRVFThumbStyle);
  style->draw = static_cast<unsigned char>(draw);
  style->penStyle = penStyle;
  style->penWidth = penWidth;
  style->penColor = penColor;
  m_renderer->SetThumbStyle(style);
}

int CRV_Fader::GetThumbStyle(int* penStyle, int* penWidth, COLORREF* penColor) const {
  if (!m_renderer) return 0;
  SmartPointer<tagsRVFThumbStyle> style = m_renderer->GetThumbStyle();
  // Without a style the result is 0 and the output values are left untouched, so a caller should
  // preset them. Each pointer may be null.
  if (!style) return 0;
  if (penStyle) *penStyle = style->penStyle;
  if (penWidth) *penWidth = style->penWidth;
  if (penColor) *penColor = style->penColor;
  return style->draw;
}

bool CRV_Fader::SetActive(bool active) {
  // The result is the state before the call: true if the slider was active already.
  const bool wasClear = !(GetState() & kStateInactive);
  SetState(active ? (GetState() & ~kStateInactive) : (GetState() | kStateInactive));
  return wasClear;
}

void CRV_Fader::EnableControl(bool enable, bool redraw) {
  const unsigned int before = GetOptions();
  const unsigned int after = enable ? (before & ~RVF_DISABLE_USERINPUT) : (before | RVF_DISABLE_USERINPUT);
  // This changes the input option alone. Paint chooses between the normal and disabled look by the
  // state word, not by this option.
  SetOptions(after);
  if (redraw && before != after) Refresh(false);
}

bool CRV_Fader::HitTestThumb(POINT point) const {
  return m_renderer && m_renderer->HitTestThumb(point, const_cast<CRV_Fader*>(this));
}

void CRV_Fader::Refresh(bool erase) {
  // The renderer is told first, then the window is marked for painting. Painting waits for
  // WM_PAINT, so several changes in a row can share one repaint.
  if (m_renderer) m_renderer->Invalidate(this);
  if (GetSafeHwnd()) CWnd::Invalidate(erase);
}

// ---- reports --------------------------------------------------------------------------

void CRV_Fader::Notify(int code) {
  const HWND notify = NotifyWindow();
  // Without a live parent window the position listeners are not told either.
  if (!notify) return;
  const unsigned int flags = GetOptions();
  const bool horizontal = (flags & RVF_HORIZONTAL) && !(flags & RVF_ALWAYS_VSCROLL);
  if (!(flags & RVF_DISABLE_MESSAGES)) {
    const UINT message = horizontal ? WM_HSCROLL : WM_VSCROLL;
    // The message has room for 16 bits of the position: 70000 arrives as 4464. Listeners get the
    // full value, and a parent with larger ranges must ask the slider itself.
    const WPARAM wParam = MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(GetPos() & 0xFFFF));
    const LPARAM self = reinterpret_cast<LPARAM>(GetSafeHwnd());
    // Sending waits until the parent has handled the message; a posted one is read later, when the
    // slider may have moved on.
    if (flags & RVF_SEND_MESSAGES) ::SendMessage(notify, message, wParam, self);
    else ::PostMessage(notify, message, wParam, self);
  }
  FirePosChanged(Sender(), GetPos(), horizontal ? 1 : 0);
  if (flags & RVF_ZOOM_FADER) UpdateZoomWindow(nullptr, nullptr);
}

void CRV_Fader::PostButtonMessage(int what) {
  const HWND notify = NotifyWindow();
  if (notify && !(GetOptions() & RVF_DISABLE_MESSAGES)) ::PostMessage(notify, RVF_MSG_BUTTON, what, GetControlId());
}

// ---- mouse ----------------------------------------------------------------------------

void CRV_Fader::OnPress(CPoint point) {
  if (GetSafeHwnd()) SetFocus();
  if (!m_renderer) return;
  const unsigned int flags = GetOptions();
  if (!(flags & RVF_DISABLE_USERINPUT)) {
    // Brings the thumb rectangle up to date before the press is tested against it.
    SyncThumb();
    // Small and smart controls can be grabbed anywhere, not just on the thumb.
    if (HitTestThumb(point) || (flags & (RVF_SMALLCONTROL | RVF_SMART_CONTROL))) {
      if ((flags & RVF_ZOOM_FADER) && m_zoom) {
        const CRVRect<int> t = m_renderer->GetThumbRect();
        const RECT& m = m_zoom->margins;
        const bool inThumb = point.x >= t.left && point.x < t.right && point.y >= t.top && point.y < t.bottom;
        // A press on the thumb's left or right margin can start a zoom drag, one between the
        // margins an ordinary drag. With a thumb from 100 to 140 and margins of 10, x 105 lies in
        // the margin and x 120 does not.
        const bool inCore = point.x >= t.left + m.left && point.x < t.right - m.right;
        double k = 0;
        if (inThumb && !inCore && ZoomFactor(k)) {
          m_zoom->active = 1;
          m_zoom->thumbLeft = t.left;
          m_zoom->thumbTop = t.top;
          m_zoom->grabX = point.x - t.left;
          m_zoom->grabY = point.y - t.top;
          m_zoom->position = static_cast<double>(m_value);
          if (GetSafeHwnd()) SetTimer(RVF_TIMER_ZOOM, kZoomPeriod);
          if (!m_zoom->stopwatch) m_zoom->stopwatch = std::make_unique<CRVHighPerformanceTimer>();
          // Read at the press, so time that passed before it does not count towards the drag.
          m_zoom->lastReading = m_zoom->stopwatch->GetElapsedSeconds();
        }
      }
      // With the capture the drag goes on when the pointer leaves the control.
      if (GetSafeHwnd()) SetCapture();
      m_last = point;
      m_dragging = true;
      // Kept as a double, in track pixels, so that parts of a pixel from accurate drags are not
      // lost between moves.
      m_accumulated = static_cast<double>(m_renderer->GetThumbPosition());
    } else {
      PageStep(point);
    }
  }
  // Reported for presses beside the thumb and with user input disabled too.
  PostButtonMessage(1);
  FireMouseButton(Sender(), 1, GetControlId());
}

void CRV_Fader::PageStep(CPoint point) {
  int step = ShiftDown() ? 1 : static_cast<int>(m_step);
  if (m_renderer && m_renderer->CheckPageDirection(point, step, this)) {
    // A listener that answers false stops the step. The report below goes out whether or not the
    // step was taken.
    if (FireQueryPageStep(Sender(), step)) StepBy(step);
  }
  FirePageStep(Sender(), step);
}

void CRV_Fader::TrackDrag(CPoint point) {
  const unsigned int flags = GetOptions();
  const bool horizontal = (flags & RVF_HORIZONTAL) != 0;
  double delta = horizontal ? point.x - m_last.x : point.y - m_last.y;
  // Small and smart controls also count movement across the axis, so that up and right both raise
  // the value. On a horizontal slider, 3 pixels right and 2 up give 5.
  if (flags & (RVF_SMALLCONTROL | RVF_SMART_CONTROL)) delta += horizontal ? m_last.y - point.y : m_last.x - point.x;
  if ((flags & RVF_SHIFTACCURACY) && ShiftDown()) delta *= 0.1;
  m_last = point;
  // The sum keeps the fraction that the thumb cannot show: with Shift, 15 pixels from position 40
  // give 41.5, the thumb stands at 41 and the half counts for the next move.
  m_accumulated += delta;
  m_renderer->ComputeTrack(this);
  const long lo = m_renderer->GetTrackStart();
  const long hi = m_renderer->GetTrackEnd();
  long p = static_cast<long>(std::trunc(m_accumulated));
  int code = SB_THUMBTRACK;
  // The place is limited but the sum is not. With the end at 100 and a sum of 130, coming back 20
  // pixels leaves the thumb at the end, so it moves again once the pointer is back where it left
  // the track.
  if (p > hi) {
    p = hi;
    // A vertical slider has its maximum at the top, so the far end of its track is the minimum.
    code = horizontal ? RVF_CODE_MAXIMUM_END : RVF_CODE_MINIMUM_END;
  } else if (p < lo) {
    p = lo;
    code = horizontal ? RVF_CODE_MINIMUM_END : RVF_CODE_MAXIMUM_END;
  }
  m_renderer->SetThumbPosition(p);
  long value = m_maximum;
  // A track without length would divide by zero and yields the maximum instead.
  if (hi != lo) {
    // Multiplied as doubles, so a large range cannot overflow a long. With a range of 0..100, a
    // track of 10..210 and the thumb at 60, the share is 25: a horizontal slider gets 25, a
    // vertical one 75.
    const double share = static_cast<double>(m_maximum - m_minimum) * static_cast<double>(p - lo) / (hi - lo);
    value = horizontal ? m_minimum + static_cast<long>(std::trunc(share)) : m_maximum - static_cast<long>(std::trunc(share));
  }
  if (value != m_value) {
    if (flags & RVF_INERT_FADER) {
      SetSmoothTarget(value);
      // A horizontal slider takes its first step at once; a vertical one waits for the timer.
      if (horizontal) SmoothStep();
    } else {
      SetValueProperty(value);
    }
  }
  Refresh(false);
  // Forces the pending paint now, so the thumb is drawn before the parent handles the report.
  if ((flags & RVF_SYNCHRONDRAWING) && GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_UPDATENOW);
  Notify(code);
}

void CRV_Fader::OnRelease() {
  if (m_dragging && !(GetOptions() & RVF_DISABLE_USERINPUT)) {
    // Releasing the capture sends WM_CAPTURECHANGED at once, whose handler already clears
    // m_dragging. The line below covers a drag that held no capture.
    if (GetSafeHwnd() && ::GetCapture() == GetSafeHwnd()) ::ReleaseCapture();
    // Ends the series of tracking codes, so the parent can tell the final value from those on the
    // way.
    Notify(SB_THUMBPOSITION);
    m_dragging = false;
  }
  PostButtonMessage(3);
  if ((GetOptions() & RVF_ZOOM_FADER) && m_zoom) {
    m_zoom->active = 0;
    m_zoom->distance = 0;
    m_zoom->speed = 0;
    if (GetSafeHwnd()) KillTimer(RVF_TIMER_ZOOM);
    if (m_zoom->window && m_zoom->window->GetSafeHwnd()) m_zoom->window->ShowWindow(SW_HIDE);
    Refresh(false);
  }
  FireMouseButton(Sender(), 3, GetControlId());
}

void CRV_Fader::OnDoubleClick(CPoint point) {
  const unsigned int flags = GetOptions();
  if (flags & RVF_DISABLE_USERINPUT) return;
  if (!HitTestThumb(point) && !(flags & (RVF_SMALLCONTROL | RVF_SMART_CONTROL))) {
    // The second of two quick clicks arrives as a double click instead of a press, so it must page
    // here for fast clicking to keep moving the slider.
    PageStep(point);
    return;
  }
  if (flags & RVF_NO_DEFAULT_VALUE_VIA_DBL_CLICK) return;
  long target;
  // Switches between the default and the last other value: at 30 with default 0, the first double
  // click remembers 30 and goes to 0, the next returns to 30. Before that, the remembered value is
  // the one passed to Setup.
  if (m_value == m_default) {
    target = m_lastValue;
  } else {
    m_lastValue = m_value;
    target = m_default;
  }
  SetValue(target, true, false);
}

// ---- smooth approach --------------------------------------------------------------------

void CRV_Fader::SetSmoothTarget(long target) {
  m_target = target;
  // Setting a running timer again restarts its interval, so mouse moves less than 30 ms apart
  // would keep putting off the tick.
  if (GetSafeHwnd() && !m_inertTimer) {
    SetTimer(RVF_TIMER_INERT, kSmoothPeriod);
    m_inertTimer = true;
  }
}

void CRV_Fader::SmoothStep() {
  if (m_target == m_value) {
    // Resting: no timer and no reports until the next drag.
    if (m_inertTimer && GetSafeHwnd()) KillTimer(RVF_TIMER_INERT);
    m_inertTimer = false;
    return;
  }
  const long difference = m_target - m_value;
  // The steps shrink as the target nears: from 0 to 100 the value goes to 10, 19, 27 and so on,
  // and moves by single units once the difference is below 20.
  long step = static_cast<long>(std::trunc(difference / 10.0));
  // A tenth of a small difference truncates to 0: move at least one unit,
  // so the value arrives instead of stopping short of the target.
  if (step == 0) step = difference > 0 ? 1 : -1;
  SetValueProperty(m_value + step);
  // Each step is reported, so the parent can follow the value along the way.
  Notify(SB_THUMBPOSITION);
}

// ---- painting and messages ----------------------------------------------------------------

void CRV_Fader::Paint() {
  // Made before the early return on purpose: it validates the window, and without that Windows
  // would keep sending WM_PAINT.
  CPaintDC dc(this);
  if (!GetInitialized() || !m_renderer) return;
  // Drawn off screen and copied in one go, which avoids flicker.
  m_rc.BeginDraw(&dc);
  if (GetState() & kStateEnabled) m_renderer->DrawNormal(&m_rc, this);
  else m_renderer->DrawDisabled(&m_rc, this);
  m_rc.EndDraw();
  const CRVSize<int> size = GetSize();
  RECT whole{0, 0, size.cx, size.cy};
  m_rc.Blit(&dc, &whole, 0);
}

LRESULT CRV_Fader::OnKey(UINT message, WPARAM wParam, LPARAM lParam) {
  const unsigned int flags = GetOptions();
  if (!(flags & RVF_INPUT_NOTIFICATION)) return CRV_SimpleControl::WindowProc(message, wParam, lParam);
  const DWORD packed = static_cast<DWORD>(lParam);
  // Bit 30 of lParam is set when the key was already down, so auto-repeat is swallowed and a held
  // key is reported once.
  if (message == WM_KEYDOWN && (HIWORD(packed) & 0x4000)) return 0;
  if (!(flags & RVF_DISABLE_MESSAGES))
    if (const HWND parent = ParentHwnd()) ::SendMessage(parent, message, wParam, lParam);
  const UINT key = static_cast<UINT>(wParam);
  if (message == WM_KEYDOWN) FireKeyDown(Sender(), key, LOWORD(packed), HIWORD(packed));
  else FireKeyUp(Sender(), key, LOWORD(packed), HIWORD(packed));
  // The parent has had the key already: skip the base class's own relay.
  return CStatic::WindowProc(message, wParam, lParam);
}

LRESULT CRV_Fader::OnTrackbarMessage(UINT message, WPARAM, LPARAM lParam, bool& handled) {
  handled = true;
  switch (message) {
    case kTbmGetPos: return GetPos();
    case kTbmGetRangeMin: return m_minimum;
    case kTbmGetRangeMax: return m_maximum;
    // The change is notified, which a standard trackbar does not do for this message. While a drag
    // is on, SetValue ignores it, yet the answer is still 1.
    case kTbmSetPos: SetValue(static_cast<long>(lParam), true, false); return 1;
    case kTbmSetRange: {
      const DWORD packed = static_cast<DWORD>(lParam);
      // Both limits are signed 16-bit values, the minimum in the low word: 0x0064FF9C sets
      // -100..100.
      SetMinMax(static_cast<SHORT>(LOWORD(packed)), static_cast<SHORT>(HIWORD(packed)));
      return 1;
    }
    case kTbmSetPageSize: SetStep(static_cast<long>(lParam)); return 1;
    case kTbmGetPageSize: return GetStep();
    default: handled = false; return 0;
  }
}

LRESULT CRV_Fader::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // These numbers lie in the WM_USER range, where each window class has its own meanings, so they
  // are taken as trackbar messages only when the flag asks for it.
  if (GetOptions() & RVF_ACCEPT_TBMESSAGES) {
    bool handled = false;
    const LRESULT result = OnTrackbarMessage(message, wParam, lParam, handled);
    if (handled) return result;
  }
  const CPoint point(lParam);
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_NCHITTEST:
      // A slider takes the mouse whatever its window class: one a dialog
      // made as a plain static without SS_NOTIFY let every press through
      // to the dialog behind it, so it could not be dragged.
      return HTCLIENT;
    case WM_SIZE: {
      const LRESULT result = CRV_SimpleControl::WindowProc(message, wParam, lParam);
      if (m_renderer) {
        // Follows the base class's handling, so that GetSize can give the new size; buffer, track
        // and thumb are then all fitted to it.
        m_rc.SetSize(GetSize());
        SyncThumb();
        m_renderer->Invalidate(this);
      }
      return result;
    }
    case WM_LBUTTONDOWN:
      OnPress(point);
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
    case WM_LBUTTONUP:
      OnRelease();
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
    case WM_MOUSEMOVE: {
      const unsigned int flags = GetOptions();
      if (m_dragging && !(flags & RVF_DISABLE_USERINPUT) && m_renderer) {
        if ((flags & RVF_ZOOM_FADER) && m_zoom && m_zoom->active) {
          TrackZoom(point);
          Refresh(false);
        } else {
          TrackDrag(point);
        }
      } else if (g_bTooltips && !(GetState() & 0x400)) {
        // The report has y in the low word and x in the high word, the reverse of WM_MOUSEMOVE.
        if (const HWND notify = NotifyWindow())
          ::PostMessage(notify, kMouseMoveReport, GetControlId(), MAKELPARAM(point.y & 0xFFFF, point.x & 0xFFFF));
      }
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
    }
    case WM_LBUTTONDBLCLK:
      OnDoubleClick(point);
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
    case WM_KEYDOWN:
    case WM_KEYUP:
      return OnKey(message, wParam, lParam);
    case WM_TIMER:
      if (wParam == RVF_TIMER_INERT) {
        if (GetOptions() & RVF_INERT_FADER) SmoothStep();
        return 0;
      }
      if (wParam == RVF_TIMER_ZOOM) {
        ZoomTick();
        return 0;
      }
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
    case WM_DESTROY:
      SetState(GetState() & ~kStateClearedOnDestroy);
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
    case WM_CAPTURECHANGED: {
      const LRESULT result = CRV_SimpleControl::WindowProc(message, wParam, lParam);
      // The capture can also be lost without a button release, for example to another window, and
      // the drag must end then too. No final position is reported from here.
      m_dragging = false;
      return result;
    }
    case WM_ENABLE: {
      const LRESULT result = CRV_SimpleControl::WindowProc(message, wParam, lParam);
      EnableControl(wParam != 0, true);
      return result;
    }
    case kWheelMessage: {
      const SHORT delta = static_cast<SHORT>(LOWORD(static_cast<DWORD>(wParam)));
      const long amount = ShiftDown() ? 1 : 10;
      // The sign of the amount alone counts: a large turn in one message still moves 10 units, or
      // 1 with Shift, whatever step SetStep has set.
      if (delta > 0) StepBy(amount);
      else if (delta < 0) StepBy(-amount);
      return 1;
    }
    default:
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
  }
}
