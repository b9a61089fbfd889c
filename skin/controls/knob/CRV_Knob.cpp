#include "skin/controls/knob/CRV_Knob.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gfx/dib/CRV_DIB.h"
#include "platform/mfc/CPaintDC.h"
#include "platform/user/User.h"
#include "skin/controls/defaults/ToolkitDefaults.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/render/CRV_KnobGUIExtended.h"

namespace {

constexpr UINT kKnobMouseMoveReport = 0x901A;
constexpr double kPi = 3.14159265358979323846;
// The extended look leaves the bottom of a 300-degree knob open.
constexpr float kAngleGapDegrees = 32.0f;

int XOf(LPARAM lParam) { return static_cast<short>(LOWORD(lParam)); }
int YOf(LPARAM lParam) { return static_cast<short>(HIWORD(lParam)); }

}  // namespace

#define BIND(Name, Getter, Setter) Name(&m_knob, &CRV_Knob::Getter, &CRV_Knob::Setter)

CRV_Knob::CRV_Knob()
    : BIND(Value, GetValue, SetValueField), BIND(DefaultValue, GetDefaultValue, SetDefaultField),
      LastValue(&m_knob, &CRV_Knob::GetLastValue), BIND(Maximum, GetMaximum, SetMaximumField) {
  m_knob = this;
}
#undef BIND

CRV_Knob::~CRV_Knob() {
  if (GetSafeHwnd()) DestroyWindow();
  ReleaseRenderer();
}

// ---- properties -------------------------------------------------------------------------

void CRV_Knob::SetValueField(int value) {
  if (m_value == value) return;
  m_value = value;
  FirePropertyChanged(CRV_Sender(static_cast<CRV_ControlBase*>(this), GetControlId()), PROPERTY_VALUE);
  Repaint();
}

void CRV_Knob::SetDefaultField(int value) {
  if (m_default == value) return;
  m_default = value;
  FirePropertyChanged(CRV_Sender(static_cast<CRV_ControlBase*>(this), GetControlId()), PROPERTY_DEFAULTVALUE);
  Repaint();
}

void CRV_Knob::SetMaximumField(int maximum) {
  if (m_maximum == maximum) return;
  m_maximum = maximum;
  FirePropertyChanged(CRV_Sender(static_cast<CRV_ControlBase*>(this), GetControlId()), PROPERTY_MAXIMUM);
  Repaint();
}

void CRV_Knob::Repaint() {
  if (GetSafeHwnd()) InvalidateRect(nullptr, FALSE);
}

// ---- set-up ----------------------------------------------------------------------------------

bool CRV_Knob::Init(CWnd* dialog, int id, const tagsRVKInit* init) {
  if (!dialog || !init) return false;
  const DWORD o = init->options;
  if (!SubclassOrCreate(dialog, id, (o & RVK_OPT_SUBCLASS) != 0, (o & RVK_OPT_CREATE) != 0, init->style, init->rect))
    return false;
  if (o & RVK_OPT_MOVEWINDOW) {
    Position.Set(CRVPoint<int>{init->rect.left, init->rect.top});
    Size.Set(CRVSize<int>{init->rect.right - init->rect.left, init->rect.bottom - init->rect.top});
  }
  if (o & RVK_OPT_INIT)
    Setup(id, init->maximum, init->value, init->defaultValue, init->dib, &init->backgroundPart, dialog, init->flags,
          false);
  const bool extended = (GetOptions() & RVK_EXTENDEDDESIGN) != 0;
  if ((o & RVK_OPT_POSITIONINDICATORDIB) && extended) SetDib(1, init->dib, &init->indicatorPart);
  if ((o & RVK_OPT_KNOBDIB) && extended) SetDib(2, init->dib, &init->knobPart);
  if (!(o & RVK_OPT_PIVOTPOINT))
    SetPivot(POINT{(init->rect.right - init->rect.left) / 2, (init->rect.bottom - init->rect.top) / 2});
  else if (init->pivot.x >= 0)
    SetPivot(init->pivot);
  if (auto* look = dynamic_cast<CRV_KnobGUIExtended*>(m_renderer.get())) {
    const float gap = (GetOptions() & RVK_360DEGREES) ? 0.0f : kAngleGapDegrees;
    look->SetIndicatorStartAngle(static_cast<float>(gap * kPi / 180.0));
  }
  if (o & RVK_OPT_KNOBCOLOR) SetKnobColors(init->knobColor, init->defaultColor);
  if (o & RVK_OPT_NEEDLEREDUCTION) SetNeedleReduction(init->needleReduction);
  Initialize();
  return true;
}

void CRV_Knob::Setup(int id, int maximum, int value, int defaultValue, CRV_DIB* dib, const RECT* rect, CWnd* notify,
                     unsigned int flags, bool apply) {
  CreateRenderer(flags);
  SetControlId(static_cast<unsigned int>(id));
  m_notify = notify;
  SetOptions(flags);
  Maximum.Set(maximum);
  DefaultValue.Set(defaultValue);
  Value.Set(value);
  m_lastValue = value;
  const bool enabled = !GetSafeHwnd() || IsWindowEnabled();
  SetState(enabled ? (GetState() | 0x1u) : (GetState() & ~0x1u));
  if (m_renderer) m_renderer->SetBackgroundColor(RGBAColor<short>{255, 0, 255, 255});
  if (dib && rect) SetDib(0, dib, rect);
  if (apply) Initialize();
}

void CRV_Knob::SetDib(int which, CRV_DIB* dib, const RECT* rect) {
  if (!m_renderer) return;
  m_renderer->SetDibFromSource(which, dib, rect, this);
  if (GetOptions() & RVK_BITMAPSIZE)
    if (SmartPointer<CRV_DIB> image = m_renderer->GetKnobDib(); image && !image->IsEmpty())
      Size.Set(CRVSize<int>{image->GetWidth(), std::abs(image->GetHeight())});
}

void CRV_Knob::SetPivot(POINT pivot) {
  if (m_renderer) m_renderer->SetPivotPoint(CRVPoint<int>{pivot.x, pivot.y});
}

void CRV_Knob::SetKnobColors(COLORREF knob, COLORREF defaultValue) {
  if (!m_renderer) return;
  m_renderer->SetPenColor(RGBAColor<short>::FromColorRef(knob));
  m_renderer->SetDefaultColor(RGBAColor<short>::FromColorRef(defaultValue));
}

int CRV_Knob::SetNeedleReduction(int value) {
  if (!m_renderer) return 0;
  const int previous = m_renderer->GetNeedleReduction();
  m_renderer->SetNeedleReduction(value);
  return previous;
}

void CRV_Knob::CreateRenderer(unsigned int flags) {
  ReleaseRenderer();
  if (flags & RVK_EXTENDEDDESIGN)
    m_renderer = std::make_unique<CRV_KnobGUIExtended>();
  else
    m_renderer = std::make_unique<CRV_KnobGUIBase>();
  RegisterListener(static_cast<CRVPropertyChangedListener*>(m_renderer.get()), 0);
}

void CRV_Knob::ReleaseRenderer() {
  if (!m_renderer) return;
  UnregisterListener(static_cast<CRVPropertyChangedListener*>(m_renderer.get()));
  m_renderer.reset();
}

void CRV_Knob::Initialize() {
  CRV_SimpleControl::Initialize();
  m_rc.SetSize(GetSize());
}

// ---- value ----------------------------------------------------------------------------------------

void CRV_Knob::SetPos(int value, bool force) {
  if (value == m_value && !force) return;
  Value.Set(std::clamp(value, 0, std::max(0, m_maximum)));
  Repaint();
}

void CRV_Knob::Notify(int value, bool send) {
  if (!m_notify || !m_notify->GetSafeHwnd()) return;
  if (send)
    m_notify->SendMessage(kValueMessage, GetControlId(), value);
  else
    m_notify->PostMessage(kValueMessage, GetControlId(), value);
}

void CRV_Knob::Step(int delta) {
  int v = m_value + delta;
  if ((GetOptions() & RVK_360DEGREES) && m_maximum > 0) {
    while (v < 0) v += m_maximum;
    while (v > m_maximum) v -= m_maximum;
  }
  v = std::clamp(v, 0, std::max(0, m_maximum));
  Notify(v, true);
  Value.Set(v);
  Repaint();
}

void CRV_Knob::Track(int x, int y, const RECT& client) {
  int v = m_value;
  const bool full = (GetOptions() & RVK_360DEGREES) != 0;
  if (AllowsRotaryDrag() && (GetOptions() & RVK_MOUSEROTATE) && m_maximum > 0) {
    const int r = (client.bottom - client.top) / 2;
    const double f = static_cast<double>(v) / m_maximum;
    if (m_rotationStep == 1) {
      // The pointer jumps onto the knob's edge at its current angle, so the
      // drag starts from where the knob points.
      const double a = full ? (3 - 4 * f) * kPi / 2 : (4 - 5 * f) * kPi / 3;
      POINT at{client.left + r + static_cast<int>(std::trunc((r - 1) * std::cos(a))),
               client.top + r - static_cast<int>(std::trunc((r - 1) * std::sin(a)))};
      ClientToScreen(&at);
      m_rotationStep = 2;
      ::SetCursorPos(at.x, at.y);
      return;
    }
    if (m_rotationStep == 2) {
      m_rotationStep = 0;
      return;
    }
    const int dx = x - client.left - r;
    const int dy = y - client.top - r;
    const double theta = (dx == 0 && dy == 0) ? 0.0 : std::atan2(static_cast<double>(dx), static_cast<double>(-dy));
    const double g = full ? theta / (2 * kPi) + 0.5 : theta * 0.6 / kPi + 0.5;
    // A 300-degree knob never jumps across its gap at the bottom.
    if (full || std::fabs(f - g) < 0.5) v = static_cast<int>(std::trunc(g * m_maximum));
  } else {
    v += (x - m_lastMouse.x) + (m_lastMouse.y - y);
  }
  Value.Set(std::clamp(v, 0, std::max(0, m_maximum)));
}

// ---- window -----------------------------------------------------------------------------------------

void CRV_Knob::OnButtonDown(int x, int y) {
  SetFocus();
  const int v = m_value;
  m_lastMouse = POINT{x, y};
  if (std::abs(v - m_default) > 1) m_lastValue = v;
  const int target = x > GetSize().cx / 2 ? v + 1 : std::max(0, v - 1);
  // Callers get the value from before the click.
  Notify(v, false);
  Repaint();
  SetCapture();
  SetState(GetState() | RVK_STATE_CAPTURED);
  m_rotationStep = 1;
  Value.Set(std::min(m_maximum, target));
}

void CRV_Knob::OnDoubleClick() {
  if (std::abs(m_value - m_default) < 2)
    Value.Set(m_lastValue);
  else
    Value.Set(m_default);
  Notify(m_value, false);
  Repaint();
}

void CRV_Knob::Paint(CDC* dc) {
  if (!m_renderer || !GetInitialized() || !dc) return;
  m_rc.BeginDraw(dc);
  if (GetState() & 0x1u)
    m_renderer->DrawNormal(&m_rc, this);
  else
    m_renderer->DrawDisabled(&m_rc, this);
  m_rc.EndDraw();
  const CRVSize<int> size = GetSize();
  RECT rect{0, 0, size.cx, size.cy};
  m_rc.Blit(dc, &rect, 0);
}

LRESULT CRV_Knob::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      OnButtonDown(XOf(lParam), YOf(lParam));
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
    case WM_MOUSEMOVE:
      if (GetState() & RVK_STATE_CAPTURED) {
        if (wParam & MK_LBUTTON) {
          RECT client;
          GetClientRect(&client);
          Track(XOf(lParam), YOf(lParam), client);
          m_lastMouse = POINT{XOf(lParam), YOf(lParam)};
          Notify(m_value, false);
          Repaint();
        }
      } else if (g_bTooltips && m_notify && m_notify->GetSafeHwnd()) {
        m_notify->PostMessage(kKnobMouseMoveReport, GetControlId(),
                              static_cast<LPARAM>((XOf(lParam) << 16) | (YOf(lParam) & 0xFFFF)));
      }
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
    case WM_LBUTTONUP:
      if (GetState() & RVK_STATE_CAPTURED) {
        ::ReleaseCapture();
        SetState(GetState() & ~RVK_STATE_CAPTURED);
      }
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
    case WM_LBUTTONDBLCLK: {
      const int x = XOf(lParam);
      const int width = GetSize().cx;
      if (x < width / 4 || x > width * 3 / 4) return WindowProc(WM_LBUTTONDOWN, wParam, lParam);
      OnDoubleClick();
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
    }
    case WM_RBUTTONDOWN:
      Notify(m_value, false);
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
    case kWheelMessage: {
      const int step = ::GetKeyState(VK_SHIFT) < 0 ? 1 : 10;
      if (static_cast<short>(LOWORD(wParam)) > 0)
        Step(step);
      else if (wParam & 0x8000)
        Step(-step);
      return 1;
    }
    case WM_SIZE: {
      const LRESULT result = CRV_SimpleControl::WindowProc(message, wParam, lParam);
      if (m_renderer) {
        m_rc.SetSize(GetSize());
        m_renderer->Invalidate(this);
      }
      return result;
    }
    case WM_PAINT: {
      CPaintDC dc(this);
      Paint(&dc);
      return 0;
    }
    case WM_ENABLE: {
      const LRESULT result = CRV_SimpleControl::WindowProc(message, wParam, lParam);
      Repaint();
      return result;
    }
    default:
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
  }
}
