/*
 * Runs a rich edit whose scroll bars are separate sibling windows in the parent. Init attaches or
 * creates the window, applies the flags and then makes the bars; that order matters, because
 * CreateScrollBar refuses without the flag and SetFlags drops existing bars. OnNcCalcSize takes
 * the bars' room out of the client area and records the frame margins. OnEnUpdate copies the
 * edit's scroll state to the bars after text updates and scroll messages.
 */
#include "skin/controls/richedit/CRV_RichEditCtrlEx.h"

#include <algorithm>

#include "platform/user/User.h"
#include "platform/user/WindowClass.h"
#include "skin/controls/hostbars/CRV_HostScrollBar.h"
#include "skin/controls/richedit/CRV_AFX_RICHEDITEX_STATE.h"
#include "skin/controls/windowhelpers/WindowHelpers.h"

namespace {

// ENM_UPDATE and ENM_REQUESTRESIZE.
constexpr DWORD kUpdateEvents = 0x40002;

}  // namespace

BEGIN_MESSAGE_MAP(CRV_RichEditCtrlEx, CRichEditCtrl)
ON_WM_NCCALCSIZE()
ON_WM_VSCROLL()
ON_WM_HSCROLL()
LUMIRA_COMMAND_ENTRY(WM_REFLECT_BASE + WM_COMMAND, EN_UPDATE, 0, 0xFFFFFFFF, return self->OnEnUpdate())
END_MESSAGE_MAP()

CRV_RichEditCtrlEx::CRV_RichEditCtrlEx() = default;

CRV_RichEditCtrlEx::~CRV_RichEditCtrlEx() {
  // The bars have this control as their buddy, so they go first, while the edit window still
  // exists.
  DestroyScrollBars(3);
  if (GetSafeHwnd()) DestroyWindow();
}

bool CRV_RichEditCtrlEx::InitRichEditEx() {
  WNDCLASSEX info{};
  info.cbSize = sizeof info;
  if (!::GetClassInfoEx(nullptr, RICHEDIT_CLASS, &info)) return false;
  return CRV_AFX_RICHEDITEX_STATE::Instance().Load();
}

void CRV_RichEditCtrlEx::SetAutoUrlDetect(bool on) {
  // Without a window the request is dropped, not remembered for a later Create.
  if (GetSafeHwnd()) SendMessage(EM_AUTOURLDETECT, on ? TRUE : FALSE, 0);
}

BOOL CRV_RichEditCtrlEx::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!InitRichEditEx()) return FALSE;
  return CWnd::Create(RICHEDIT_CLASS, nullptr, style, rect, parent, id);
}

bool CRV_RichEditCtrlEx::Init(CWnd* dialog, int id, const tagsRVRichEditInit* init) {
  if (!dialog || !init) return false;
  const unsigned int o = init->options;
  if ((o & RVRE_OPT_SUBCLASS) && !SubclassDlgItem(static_cast<UINT>(id), dialog)) return false;
  if ((o & RVRE_OPT_CREATE) && !Create(init->style, init->rect, dialog, static_cast<UINT>(id))) return false;
  // With neither the subclass nor the create option, the control must already have its window.
  if (!GetSafeHwnd()) return false;
  if (o & RVRE_OPT_MOVEWINDOW)
    SetWindowPos(nullptr, init->rect.left, init->rect.top, init->rect.right - init->rect.left,
                 init->rect.bottom - init->rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
  if (o & RVRE_OPT_BACKGROUNDCOLOR) SendMessage(EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(init->backgroundColor));
  if (o & RVRE_OPT_INIT) SetFlags(init->flags);
  for (int which = 0; which < 2; ++which) {
    if (!(o & (which == 0 ? RVRE_OPT_RVSCROLLBARH : RVRE_OPT_RVSCROLLBARV))) continue;
    const tagsRVRichEditBar& bar = which == 0 ? init->horizontal : init->vertical;
    ScrollBarSetup setup;
    if (bar.setup) setup = *bar.setup;
    UINT barId = bar.id;
    if (o & RVRE_OPT_CREATERVSCROLLBARS) {
      CRect w, c;
      // Bar rectangles are in the dialog's client coordinates. A window at (10, 20) with a 200 by
      // 100 client area and thickness 17 gets a horizontal bar at {10, 120, 210, 137} and a
      // vertical one at {210, 20, 227, 120}.
      GetWindowRect(&w);
      dialog->ScreenToClient(&w);
      GetClientRect(&c);
      const int thickness = ::GetSystemMetrics(which == 0 ? SM_CYHSCROLL : SM_CXVSCROLL);
      if (which == 0)
        setup.rect = RECT{w.left, w.top + c.Height(), w.left + c.Width(), w.top + c.Height() + thickness};
      else
        setup.rect = RECT{w.left + c.Width(), w.top, w.left + c.Width() + thickness, w.top + c.Height()};
      // Only the local copy changes, so the caller's setup stays as it was.
      setup.options = (setup.options & ~RVSB_OPT_SUBCLASS) | RVSB_OPT_CREATE | RVSB_OPT_INIT;
      setup.style = WS_CHILD | WS_VISIBLE | bar.style | (which == 0 ? SBS_HORZ : SBS_VERT);
      // CreateScrollBar does not apply its barFlags argument when it is given a setup, so the flag
      // has to travel inside the setup.
      setup.barFlags |= RVSB_FLAG_NOINTERNALUPDATE;
      barId = FindFreeDialogItemId(dialog);
    }
    CreateScrollBar(which, barId, 0, 0, (bar.setup || (o & RVRE_OPT_CREATERVSCROLLBARS)) ? &setup : nullptr);
  }
  if (m_hBar || m_vBar) {
    // The frame change brings on another OnNcCalcSize, this time with the bars in place;
    // OnEnUpdate then gives them their first range and position.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    OnEnUpdate();
  }
  return true;
}

void CRV_RichEditCtrlEx::SetFlags(unsigned int flags) {
  m_flags = flags;
  // Clearing the flag only stores it: bars that exist stay, but OnEnUpdate no longer feeds them.
  if (!(flags & RVRE_FLAG_USERVSCROLLBARS) || !GetSafeHwnd()) return;
  // Forces OnNcCalcSize first, so that m_ncMargins is current when the clipping uses it.
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  ClipWindowToClient(this, 3, m_ncMargins);
  DestroyScrollBars(3);
  // A rich edit sends EN_UPDATE only when its event mask asks for it; the bits already set are
  // kept.
  SetEventMask(GetEventMask() | kUpdateEvents);
}

CRV_HostScrollBar* CRV_RichEditCtrlEx::GetScrollBar(int which, bool create) {
  if (which != 0 && which != 1) return nullptr;
  std::unique_ptr<CRV_HostScrollBar>& bar = which == 0 ? m_hBar : m_vBar;
  // This makes the object only, not its window, which is why OnEnUpdate also tests the handle.
  if (!bar && create) bar = std::make_unique<CRV_HostScrollBar>();
  return bar.get();
}

bool CRV_RichEditCtrlEx::CreateScrollBar(int which, UINT id, DWORD style, DWORD barFlags,
                                         const ScrollBarSetup* setup) {
  CWnd* parent = GetSafeHwnd() ? GetParent() : nullptr;
  if (!(m_flags & RVRE_FLAG_USERVSCROLLBARS) || !parent) return false;
  CRV_HostScrollBar* bar = GetScrollBar(which, true);
  if (!bar) return false;
  barFlags |= RVSB_FLAG_NOINTERNALUPDATE;
  bool made = false;
  if (setup) {
    made = bar->Setup(parent, id, setup);
  } else {
    CRect w, c;
    GetWindowRect(&w);
    parent->ScreenToClient(&w);
    GetClientRect(&c);
    if (which == 1) {
      // The bar takes the strip between the client area's width and the window's right edge: a
      // window 117 wide with a client width of 100 leaves 17.
      w.left += c.Width();
      w.bottom = w.top + c.Height();
      made = bar->Create(style | WS_CHILD | WS_VISIBLE | SBS_VERT, w, parent, id) != FALSE;
    } else {
      w.right = w.left + c.Width();
      w.top += c.Height();
      made = bar->Create(style | WS_CHILD | WS_VISIBLE, w, parent, id) != FALSE;
    }
    if (made) bar->SetBarFlags(barFlags);
  }
  bar->SetBuddy(this);
  return made;
}

void CRV_RichEditCtrlEx::DestroyScrollBars(int which) {
  if (which == 0 || which == 3) m_hBar.reset();
  if (which == 1 || which == 3) m_vBar.reset();
}

void CRV_RichEditCtrlEx::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) {
  // The base call overwrites rgrc[0] with the client rectangle, so the proposed window rectangle
  // is saved before it.
  const RECT proposed = params->rgrc[0];
  CRichEditCtrl::OnNcCalcSize(calcValidRects, params);
  RECT r = proposed;
  if (CWnd* parent = GetParent()) {
    // The proposed rectangle is in the parent's client coordinates, where the bars live.
    if (LayoutScrollBars(m_hBar.get(), m_vBar.get(), &r)) {
      // Taking the smaller edge means the bars can shrink the base result but never enlarge it.
      params->rgrc[0].right = std::min(params->rgrc[0].right, r.right);
      params->rgrc[0].bottom = std::min(params->rgrc[0].bottom, r.bottom);
    }
    (void)parent;
  }
  const RECT& c = params->rgrc[0];
  m_ncMargins = RECT{c.left - proposed.left, c.top - proposed.top, proposed.right - c.right, proposed.bottom - c.bottom};
}

void CRV_RichEditCtrlEx::OnVScroll(UINT, UINT, CScrollBar*) {
  // The edit must scroll first, or the bars would be given the old position.
  Default();
  OnEnUpdate();
}

void CRV_RichEditCtrlEx::OnHScroll(UINT, UINT, CScrollBar*) {
  Default();
  OnEnUpdate();
}

BOOL CRV_RichEditCtrlEx::OnEnUpdate() {
  if (!(m_flags & RVRE_FLAG_USERVSCROLLBARS)) return FALSE;
  for (int which = 0; which < 2; ++which) {
    CRV_HostScrollBar* bar = which == 0 ? m_hBar.get() : m_vBar.get();
    if (!bar || !bar->GetSafeHwnd()) continue;
    SCROLLINFO info{};
    info.cbSize = 28;
    info.fMask = SIF_ALL;
    // If the state can't be read, the bar gets an empty range at position 0 instead of stale
    // values.
    if (!::GetScrollInfo(m_hWnd, which == 0 ? SB_HORZ : SB_VERT, &info)) info = SCROLLINFO{28, 0, 0, 0, 0, 0, 0};
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    bar->SetScrollInfo(&info, TRUE);
  }
  return FALSE;
}
