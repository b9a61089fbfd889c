#include "skin/controls/datetime/CRV_DateTimeCtrl.h"

#include <cmath>

#include "platform/gdi/Gdi.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CWindowDC.h"
#include "platform/user/User.h"
#include "skin/controls/datetime/CRV_DateTimeCtrlListener.h"
#include "skin/core/listeners/CRV_Sender.h"

bool CRV_DateTimeCtrlListener::CreateButton(const CRV_Sender&, CRV_UniButton*, const tagsRVBTemplate*) {
  return false;
}

bool CRV_DateTimeCtrlListener::SkinSpin(const CRV_Sender&, CRV_SpinButtonCtrl*, const tagsRVSpinInit*) {
  return false;
}

CRV_DateTimeCtrlListenerAccu::~CRV_DateTimeCtrlListenerAccu() = default;

bool CRV_DateTimeCtrlListenerAccu::FireCreateButton(const CRV_Sender& sender, CRV_UniButton* button,
                                                    const tagsRVBTemplate* buttonTemplate) {
  bool handled = false;
  Fire<CRV_DateTimeCtrlListener>(EventKind::AllEvent, EVENT_CREATEBUTTON, m_guard, EVENT_CREATEBUTTON,
                                 [&](CRV_DateTimeCtrlListener* l) {
                                   handled = l->CreateButton(sender, button, buttonTemplate);
                                   return !handled;
                                 });
  return handled;
}

bool CRV_DateTimeCtrlListenerAccu::FireSkinSpin(const CRV_Sender& sender, CRV_SpinButtonCtrl* spin,
                                                const tagsRVSpinInit* spinTemplate) {
  bool handled = false;
  Fire<CRV_DateTimeCtrlListener>(EventKind::AllEvent, EVENT_SKINSPIN, m_guard, EVENT_SKINSPIN,
                                 [&](CRV_DateTimeCtrlListener* l) {
                                   handled = l->SkinSpin(sender, spin, spinTemplate);
                                   return !handled;
                                 });
  return handled;
}

BEGIN_MESSAGE_MAP(CRV_DateTimeCtrl, CDateTimeCtrl)
ON_WM_ENABLE()
ON_WM_CTLCOLOR_REFLECT()
ON_WM_ERASEBKGND()
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
END_MESSAGE_MAP()

CRV_DateTimeCtrl::CRV_DateTimeCtrl() {
  m_options.type = 1;
  m_options.ROP = static_cast<LONG>(SRCCOPY);
  m_options.transparency = RGB(255, 0, 255);
  m_options.alpha = 255;
  m_button.CRV_UniButtonListenerAccu::RegisterListener(this, 0);
}

CRV_DateTimeCtrl::~CRV_DateTimeCtrl() {
  m_button.CRV_UniButtonListenerAccu::UnregisterListener(this);
  if (m_spin.GetSafeHwnd()) m_spin.UnsubclassWindow();
  if (m_button.GetSafeHwnd()) m_button.DestroyWindow();
  if (GetSafeHwnd()) DestroyWindow();
}

bool CRV_DateTimeCtrl::Setup(const tagsDTCSetup& setup) {
  if (!GetSafeHwnd()) {
    if (setup.flags & RVDTC_CREATE) {
      if (!CreateEx(setup.exStyle, DATETIMEPICK_CLASS, nullptr, setup.style, setup.rect, setup.parent,
                    static_cast<UINT>(setup.id)))
        return false;
    } else if (setup.flags & RVDTC_SUBCLASS) {
      if (!setup.parent || !SubclassDlgItem(static_cast<UINT>(setup.id), setup.parent)) return false;
    }
  }
  if (!GetSafeHwnd()) return false;
  if (setup.flags & RVDTC_POSITION)
    SetWindowPos(nullptr, setup.rect.left, setup.rect.top, setup.rect.right - setup.rect.left,
                 setup.rect.bottom - setup.rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
  if (setup.flags & RVDTC_FRAME) SetFrame(setup.frame);
  if (setup.flags & RVDTC_CHILDREN) {
    m_childFlags = setup.childFlags;
    if (m_childFlags & RVDTC_CHILD_DROPBUTTON) CreateDropButton(setup.buttonTemplate);
    if (m_childFlags & RVDTC_CHILD_SPIN) SkinSpin(setup.spinTemplate);
  }
  if (setup.flags & RVDTC_FONT) SetFont(&setup.font, FALSE);
  if (setup.flags & RVDTC_BACKGROUND) SetBackground(setup.background, &setup.backgroundOptions);
  return true;
}

RECT CRV_DateTimeCtrl::GetButtonRect() const {
  CRect client;
  GetClientRect(&client);
  client.left = client.right - ::GetSystemMetrics(SM_CXVSCROLL);
  return client;
}

bool CRV_DateTimeCtrl::CreateDropButton(const tagsRVBTemplate* buttonTemplate) {
  if (!m_button.GetSafeHwnd()) {
    const DWORD style = WS_CHILD | WS_VISIBLE | SS_NOTIFY | (IsWindowEnabled() ? 0 : WS_DISABLED);
    if (!m_button.Create("", style, GetButtonRect(), this, kDropButtonId)) return false;
  }
  const CRV_Sender sender(this, static_cast<UINT_PTR>(GetDlgCtrlID()));
  if (!FireCreateButton(sender, &m_button, buttonTemplate) && buttonTemplate)
    m_button.CreateFromTemplate(this, kDropButtonId, buttonTemplate);
  ModifyStyle(0, WS_CLIPCHILDREN);
  return true;
}

void CRV_DateTimeCtrl::SkinSpin(const tagsRVSpinInit* spinTemplate) {
  CWnd* child = GetWindow(GW_CHILD);
  // Only the picker's own up-down child; the drop button is ours.
  while (child && child->GetSafeHwnd() == m_button.GetSafeHwnd()) child = child->GetWindow(GW_HWNDNEXT);
  if (!child) return;
  const HWND spinWindow = child->GetSafeHwnd();
  if (!m_spin.GetSafeHwnd() && !m_spin.SubclassWindow(spinWindow)) return;
  const CRV_Sender sender(this, static_cast<UINT_PTR>(GetDlgCtrlID()));
  if (!FireSkinSpin(sender, &m_spin, spinTemplate) && spinTemplate) {
    tagsRVSpinInit init = *spinTemplate;
    init.options &= ~static_cast<DWORD>(RVSP_OPT_SUBCLASS | RVSP_OPT_CREATE);
    m_spin.Init(this, m_spin.GetDlgCtrlID(), &init);
  }
}

void CRV_DateTimeCtrl::Forward(UINT message, UINT flags, const CPoint& point) {
  const RECT button = GetButtonRect();
  SendMessage(message, flags, MAKELPARAM(point.x + button.left, point.y + button.top));
}

void CRV_DateTimeCtrl::OnButtonDown(const CRV_Sender&, UINT flags, const CPoint& point) {
  Forward(WM_LBUTTONDOWN, flags, point);
}

void CRV_DateTimeCtrl::OnButtonUp(const CRV_Sender&, UINT flags, const CPoint& point) {
  Forward(WM_LBUTTONUP, flags, point);
}

RECT CRV_DateTimeCtrl::SetFrame(const RECT& widths) {
  const RECT previous = m_frame;
  m_frame = widths;
  if (!GetSafeHwnd()) return previous;
  if (GetExStyle() & WS_EX_CLIENTEDGE)
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
  else if (!::EqualRect(&previous, &widths))
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return previous;
}

void CRV_DateTimeCtrl::SetFont(const LOGFONT* font, BOOL redraw) {
  if (!font) return;
  m_font.DeleteObject();
  if (!m_font.CreateFontIndirect(font)) return;
  if (GetSafeHwnd()) SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(m_font)), redraw);
}

bool CRV_DateTimeCtrl::SetBackground(const CRV_DIB* source, const tagsRVGUIGenericOptions* options) {
  if (!source) return false;
  if (options) m_options = *options;
  const RECT& part = m_options.source;
  const bool whole = part.right <= part.left || part.bottom <= part.top;
  return m_background.CopyFrom(*source, whole ? RECT{0, 0, source->GetWidth(), std::abs(source->GetHeight())} : part);
}

bool CRV_DateTimeCtrl::DrawBackground(CDC* dc, const RECT& target, const RECT& insets) {
  if (!dc || m_background.IsEmpty()) return false;
  tagsRVGUIGenericOptions options = m_options;
  options.source = RECT{insets.left, insets.top, m_background.GetWidth() - insets.right,
                        std::abs(m_background.GetHeight()) - insets.bottom};
  m_background.DrawGeneric(dc->GetSafeHdc(), target, options);
  return true;
}

void CRV_DateTimeCtrl::OnEnable(BOOL enable) {
  CDateTimeCtrl::OnEnable(enable);
  if (m_button.GetSafeHwnd()) m_button.EnableWindow(enable);
}

HBRUSH CRV_DateTimeCtrl::CtlColor(CDC*, UINT) { return nullptr; }

BOOL CRV_DateTimeCtrl::OnEraseBkgnd(CDC* dc) {
  if (m_background.IsEmpty()) return CDateTimeCtrl::OnEraseBkgnd(dc);
  CRect client;
  GetClientRect(&client);
  DrawBackground(dc, client, m_frame);
  return TRUE;
}

void CRV_DateTimeCtrl::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) {
  if (HasFrame()) {
    RECT& r = params->rgrc[0];
    r.left += m_frame.left;
    r.top += m_frame.top;
    r.right -= m_frame.right;
    r.bottom -= m_frame.bottom;
  }
  CDateTimeCtrl::OnNcCalcSize(calcValidRects, params);
}

void CRV_DateTimeCtrl::OnNcPaint() {
  if (!m_background.IsEmpty() && HasFrame()) {
    CWindowDC dc(this);
    CRect window;
    GetWindowRect(&window);
    window.OffsetRect(-window.left, -window.top);
    ::ExcludeClipRect(dc.GetSafeHdc(), m_frame.left, m_frame.top, window.right - m_frame.right,
                      window.bottom - m_frame.bottom);
    DrawBackground(&dc, window, RECT{0, 0, 0, 0});
    ::SelectClipRgn(dc.GetSafeHdc(), nullptr);
  }
  CDateTimeCtrl::OnNcPaint();
}
