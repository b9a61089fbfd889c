#include "skin/controls/scrollbar/CRV_ScrollBar.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/fader/CRV_Fader.h"
#include "skin/controls/label/CRV_Static.h"
#include "skin/controls/windowhelpers/WindowAlignment.h"
#include "skin/controls/windowhelpers/WindowHelpers.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/core/templates/tagsRVBTemplate.h"
#include "skin/render/CRV_FaderGUIBase.h"

namespace {

constexpr UINT kPlaceFlags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
// The two steps every part takes when the bar makes it: create, then the
// record's 0x4 step.
constexpr DWORD kCreateOptions = 0x2 | 0x4;

RECT Outer(CWnd* window) {
  RECT r{0, 0, 0, 0};
  if (window && window->GetSafeHwnd()) {
    window->CWnd::GetWindowRect(&r);
    ScreenToParentClient(window, &r);
  }
  return r;
}

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace

CRV_ScrollBar::CRV_ScrollBar() = default;

CRV_ScrollBar::~CRV_ScrollBar() {
  DestroyParts(RVSB_PART_ALL);
  if (GetSafeHwnd()) DestroyWindow();
}

CRV_Sender CRV_ScrollBar::Sender() const {
  return CRV_Sender(const_cast<CRV_ScrollBar*>(this), GetSafeHwnd() ? static_cast<UINT_PTR>(GetDlgCtrlID()) : 0);
}

HWND CRV_ScrollBar::NotifyWindow() const {
  if (!GetSafeHwnd()) return nullptr;
  if (HWND owner = ::GetWindow(GetSafeHwnd(), GW_OWNER)) return owner;
  return ::GetParent(GetSafeHwnd());
}

bool CRV_ScrollBar::IsVertical() const { return GetSafeHwnd() && (GetStyle() & SBS_VERT); }

void CRV_ScrollBar::SendScroll(int code, int position) {
  const HWND notify = NotifyWindow();
  if (!notify) return;
  ::SendMessage(notify, IsVertical() ? WM_VSCROLL : WM_HSCROLL,
                MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(position & 0xFFFF)),
                reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

RECT CRV_ScrollBar::BarRectInParent() const { return Outer(const_cast<CRV_ScrollBar*>(this)); }

void CRV_ScrollBar::MovePart(CWnd* part, int x, int y) {
  if (part && part->GetSafeHwnd()) part->SetWindowPos(nullptr, x, y, 0, 0, kPlaceFlags);
}

// ---- set-up ---------------------------------------------------------------------------

bool CRV_ScrollBar::Setup(CWnd* dialog, UINT id, const ScrollBarSetup* setup) {
  if (!dialog || !setup) return false;
  const DWORD o = setup->options;
  if (o & RVSB_OPT_SUBCLASS) {
    if (!dialog->GetDlgItem(static_cast<int>(id)) || !SubclassDlgItem(id, dialog)) return false;
  }
  if (o & RVSB_OPT_CREATE) {
    if (!Create(setup->style, setup->rect, dialog, id)) return false;
  }
  if ((o & RVSB_OPT_MOVEWINDOW) && GetSafeHwnd())
    SetWindowPos(nullptr, setup->rect.left, setup->rect.top, Width(setup->rect), Height(setup->rect),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  if (o & RVSB_OPT_INIT) SetBarFlags(setup->barFlags);
  const bool vertical = IsVertical();
  const bool fresh = (o & RVSB_OPT_CREATERVCONTROLS) != 0;
  auto partId = [&](const ScrollBarPartBlock& block) {
    return fresh ? FindFreeDialogItemId(dialog) : static_cast<UINT>(block.id);
  };
  for (int part : {RVSB_PART_BUTTONLESS, RVSB_PART_BUTTONMORE}) {
    if (!(o & (part == RVSB_PART_BUTTONLESS ? RVSB_OPT_BUTTONLESS : RVSB_OPT_BUTTONMORE))) continue;
    const ScrollBarPartBlock& block = setup->parts[part - 1];
    tagsRVBTemplate record;
    if (block.record) record = *static_cast<const tagsRVBTemplate*>(block.record);
    if (fresh) {
      record.options |= kCreateOptions;
      record.style = block.style;
      record.styleEx = block.exStyle;
      record.rect = block.rect;
    }
    CreatePart(part, partId(block), &record, block.offset);
  }
  if (o & RVSB_OPT_FADERSCROLL) {
    const ScrollBarPartBlock& block = setup->parts[RVSB_PART_TRACK - 1];
    tagsRVFInit record;
    // A track that reports to the bar: set up, a scroll-bar thumb, running
    // the bar's way.
    record.options = RVF_OPT_INIT;
    record.flags = RVF_GADGETFADER | (vertical ? 0u : RVF_HORIZONTAL);
    if (block.record) record = *static_cast<const tagsRVFInit*>(block.record);
    if (fresh) {
      record.options |= kCreateOptions;
      record.style = block.style;
      record.exStyle = block.exStyle;
      record.rect = block.rect;
      record.flags |= RVF_NO_DEFAULT_VALUE_VIA_DBL_CLICK;
      record.maximum = 100;
      record.defaultValue = 50;
      record.value = 50;
    }
    CreatePart(RVSB_PART_TRACK, partId(block), &record, block.offset);
  }
  if (o & RVSB_OPT_STATICLESS) {
    for (int part : {RVSB_PART_STATICLESS, RVSB_PART_STATICMORE}) {
      const ScrollBarPartBlock& block = setup->parts[part - 1];
      tagsRVStaticInit record;
      if (block.record) record = *static_cast<const tagsRVStaticInit*>(block.record);
      if (fresh) {
        record.options |= kCreateOptions;
        record.style = block.style;
        record.exStyle = block.exStyle;
        record.rect = block.rect;
      }
      CreatePart(part, partId(block), &record, block.offset);
    }
  }
  return true;
}

void CRV_ScrollBar::SetBarFlags(DWORD flags) {
  m_barFlags = flags;
  if (!GetSafeHwnd()) return;
  if (flags & RVSB_FLAG_HORIZONTAL) ModifyStyle(SBS_VERT, 0);
  if (flags & RVSB_FLAG_VERTICAL) ModifyStyle(0, SBS_VERT);
  if (flags & RVSB_FLAG_USERVCONTROLS) {
    const int before = m_showCommand;
    ShowWindow(SW_HIDE);
    m_showCommand = before;
    DestroyParts(RVSB_PART_ALL);
    const RECT r = BarRectInParent();
    m_lastX = r.left;
    m_lastY = r.top;
  }
}

CWnd* CRV_ScrollBar::GetPart(int part, bool create) {
  switch (part) {
    case RVSB_PART_BUTTONLESS:
    case RVSB_PART_BUTTONMORE: {
      CRV_UniButton*& button = part == RVSB_PART_BUTTONLESS ? m_less : m_more;
      if (!button && create) {
        button = new CRV_UniButton;
        button->CRV_UniButtonListenerAccu::RegisterListener(static_cast<CRV_UniButtonListener*>(this), 0);
      }
      return button;
    }
    case RVSB_PART_TRACK:
      if (!m_track && create) {
        m_track = new CRV_Fader;
        m_track->CRV_FaderListenerAccu::RegisterListener(static_cast<CRV_FaderListener*>(this), 0);
      }
      return m_track;
    case RVSB_PART_STATICLESS:
    case RVSB_PART_STATICMORE: {
      CRV_Static*& piece = part == RVSB_PART_STATICLESS ? m_lessStatic : m_moreStatic;
      if (!piece && create) piece = new CRV_Static;
      return piece;
    }
    default:
      return nullptr;
  }
}

void CRV_ScrollBar::DestroyParts(int part) {
  auto drop = [](auto*& object) {
    delete object;
    object = nullptr;
  };
  if (part == RVSB_PART_ALL || part == RVSB_PART_BUTTONLESS) drop(m_less);
  if (part == RVSB_PART_ALL || part == RVSB_PART_BUTTONMORE) drop(m_more);
  if (part == RVSB_PART_ALL || part == RVSB_PART_TRACK) drop(m_track);
  if (part == RVSB_PART_ALL || part == RVSB_PART_STATICLESS) drop(m_lessStatic);
  if (part == RVSB_PART_ALL || part == RVSB_PART_STATICMORE) drop(m_moreStatic);
}

bool CRV_ScrollBar::CreatePart(int part, UINT id, const void* record, const RECT& offset) {
  if (!IsSkinned()) return false;
  CWnd* parent = GetSafeHwnd() ? GetParent() : nullptr;
  if (!parent || !record) return false;
  const RECT b = BarRectInParent();
  const bool vertical = IsVertical();
  const int dx = offset.left, dy = offset.top;
  switch (part) {
    case RVSB_PART_BUTTONLESS:
    case RVSB_PART_BUTTONMORE: {
      auto* button = static_cast<CRV_UniButton*>(GetPart(part, true));
      if (!button->CreateFromTemplate(parent, id, static_cast<const tagsRVBTemplate*>(record))) return false;
      const RECT own = Outer(button);
      if (part == RVSB_PART_BUTTONLESS)
        MovePart(button, b.left + dx, b.top + dy);
      else if (vertical)
        MovePart(button, b.left + dx, b.bottom - Height(own) + dy);
      else
        MovePart(button, b.right - Width(own) + dx, b.top + dy);
      return true;
    }
    case RVSB_PART_TRACK: {
      RECT free = b;
      if (m_less) {
        const RECT l = Outer(m_less);
        if (vertical) free.top = l.bottom;
        else free.left = l.right;
      }
      if (m_more) {
        const RECT m = Outer(m_more);
        if (vertical) free.bottom = m.top;
        else free.right = m.left;
      }
      if ((vertical ? Height(free) : Width(free)) < 1) return false;
      tagsRVFInit init = *static_cast<const tagsRVFInit*>(record);
      init.rect = RECT{free.left + offset.left, free.top + offset.top, free.right + offset.right,
                       free.bottom + offset.bottom};
      if (m_barFlags & RVSB_FLAG_NO_RVCONTROL_MESSAGES) init.flags |= RVF_DISABLE_MESSAGES;
      auto* track = static_cast<CRV_Fader*>(GetPart(part, true));
      return track->Init(&init, parent, id);
    }
    case RVSB_PART_STATICLESS:
    case RVSB_PART_STATICMORE: {
      CRV_UniButton* button = part == RVSB_PART_STATICLESS ? m_less : m_more;
      if (!button) return false;
      auto* piece = static_cast<CRV_Static*>(GetPart(part, true));
      if (!piece->Init(parent, static_cast<int>(id), static_cast<const tagsRVStaticInit*>(record))) return false;
      const RECT own = Outer(piece);
      const RECT btn = Outer(button);
      if (part == RVSB_PART_STATICLESS) {
        if (vertical) MovePart(piece, btn.left + dx, btn.top - Height(own) + dy);
        else MovePart(piece, btn.left - Width(own) + dx, btn.top + dy);
      } else if (vertical) {
        MovePart(piece, own.left + dx, btn.bottom + dy);
      } else {
        MovePart(piece, btn.right + dx, own.top + dy);
      }
      return true;
    }
    default:
      return false;
  }
}

POINT CRV_ScrollBar::SetLineSteps(POINT steps) {
  const POINT previous{m_lineStepX, m_lineStepY};
  m_lineStepX = steps.x;
  m_lineStepY = steps.y;
  return previous;
}

// ---- the native bar's operations -------------------------------------------------------

void CRV_ScrollBar::GetWindowRect(RECT* rect) const {
  if (!rect || !GetSafeHwnd()) return;
  CWnd::GetWindowRect(rect);
  if (!IsSkinned()) return;
  int thickness = 0;
  const bool vertical = IsVertical();
  for (CWnd* part : {static_cast<CWnd*>(m_less), static_cast<CWnd*>(m_more), static_cast<CWnd*>(m_track),
                     static_cast<CWnd*>(m_lessStatic), static_cast<CWnd*>(m_moreStatic)}) {
    if (!part || !part->GetSafeHwnd()) continue;
    RECT r;
    part->CWnd::GetWindowRect(&r);
    thickness = std::max(thickness, vertical ? Width(r) : Height(r));
  }
  if (vertical) rect->right = rect->left + thickness;
  else rect->bottom = rect->top + thickness;
}

BOOL CRV_ScrollBar::SetScrollInfo(SCROLLINFO* info, BOOL redraw) {
  const BOOL result = CScrollBar::SetScrollInfo(info, redraw);
  if (!IsSkinned() || !m_track || !info) return result;
  SCROLLINFO s{};
  CScrollBar::GetScrollInfo(&s, SIF_ALL);
  const int trackMax = std::max(s.nMax - static_cast<int>(s.nPage) + 1, s.nMin);
  m_track->SetRange(s.nMin, trackMax, s.nMin + (trackMax - s.nMin) / 2);
  m_track->SetValue(IsVertical() ? trackMax - s.nPos : s.nPos, false, false);
  const int span = s.nMax - s.nMin + 1;
  if (s.nPage != 0 && span != 0) {
    SetThumbPercent(static_cast<float>(s.nPage) * 100.0f / static_cast<float>(span));
    m_track->SetStep(static_cast<long>(s.nPage));
  }
  return result;
}

BOOL CRV_ScrollBar::GetScrollInfo(SCROLLINFO* info, UINT mask) {
  const BOOL result = CScrollBar::GetScrollInfo(info, mask);
  if (IsSkinned() && m_track && info)
    info->nTrackPos = IsVertical() ? static_cast<int>(m_track->GetMaximum() - m_track->GetValue())
                                   : static_cast<int>(m_track->GetValue());
  return result;
}

void CRV_ScrollBar::SetThumbPercent(float percent) {
  if (!IsSkinned() || !m_track) return;
  m_track->SetThumbPercent(percent);
  if (m_barFlags & RVSB_FLAG_DYNAMICHIDE) {
    const bool trackVisible = m_track->GetSafeHwnd() && m_track->CWnd::IsWindowVisible();
    if (percent >= 100.0f && trackVisible) ForEachPart([](CWnd* part, int) { part->CWnd::ShowWindow(SW_HIDE); }, 0);
    else if (percent < 100.0f && !trackVisible)
      ForEachPart([](CWnd* part, int) { part->CWnd::ShowWindow(SW_SHOW); }, 0);
  }
  m_track->Refresh(false);
}

int CRV_ScrollBar::SetScrollPos(int pos, BOOL redraw) {
  if (!IsSkinned() || !m_track) return CScrollBar::SetScrollPos(pos, redraw);
  const int previous = CScrollBar::GetScrollPos();
  m_track->SetValue(IsVertical() ? m_track->GetMaximum() - pos : pos, true, false);
  return previous;
}

int CRV_ScrollBar::ShowWindow(int command) {
  if (!IsSkinned()) return CWnd::ShowWindow(command);
  if (GetSafeHwnd()) CWnd::ShowWindow(SW_HIDE);
  const int previous = m_showCommand;
  m_showCommand = command;
  ForEachPart([](CWnd* part, int value) { part->CWnd::ShowWindow(value); }, command);
  m_partsVisible = false;
  for (CWnd* part : {static_cast<CWnd*>(m_less), static_cast<CWnd*>(m_more), static_cast<CWnd*>(m_track),
                     static_cast<CWnd*>(m_lessStatic), static_cast<CWnd*>(m_moreStatic)})
    if (part && part->GetSafeHwnd() && part->CWnd::IsWindowVisible()) m_partsVisible = true;
  return previous;
}

BOOL CRV_ScrollBar::IsWindowVisible() const {
  if (IsSkinned()) return m_partsVisible ? TRUE : FALSE;
  return CWnd::IsWindowVisible();
}

void CRV_ScrollBar::ForEachPart(void (*action)(CWnd*, int), int value) {
  for (CWnd* part : {static_cast<CWnd*>(m_less), static_cast<CWnd*>(m_more), static_cast<CWnd*>(m_track),
                     static_cast<CWnd*>(m_lessStatic), static_cast<CWnd*>(m_moreStatic)})
    if (part && part->GetSafeHwnd()) action(part, value);
}

// ---- the parts' events ----------------------------------------------------------------

void CRV_ScrollBar::OnButtonDown(const CRV_Sender& sender, UINT, const CPoint&) { OnArrow(sender); }

void CRV_ScrollBar::OnButtonDoubleClick(const CRV_Sender& sender, UINT, const CPoint&) { OnArrow(sender); }

void CRV_ScrollBar::OnArrow(const CRV_Sender& sender) {
  const bool less = sender.GetSender() == static_cast<void*>(m_less);
  if (!less && sender.GetSender() != static_cast<void*>(m_more)) return;
  const bool vertical = IsVertical();
  const bool internal = !(m_barFlags & RVSB_FLAG_NOINTERNALUPDATE);
  const bool messages = !(m_barFlags & RVSB_FLAG_NO_MESSAGES);
  const long value = m_track ? m_track->GetValue() : 0;
  const bool belowMax = !m_track || value < m_track->GetMaximum();
  const bool aboveMin = !m_track || value > m_track->GetMinimum();
  if (less) {
    if (vertical) {
      if (!internal) {
        if (belowMax && messages) SendScroll(SB_LINEUP, 0);
      } else if (m_track) {
        m_track->SetValue(value + m_lineStepY, true, false);
      }
    } else if (!internal) {
      if (messages) SendScroll(SB_LINELEFT, 0);
    } else if (m_track) {
      m_track->SetValue(value - m_lineStepX, true, false);
    }
  } else if (vertical) {
    if (!internal) {
      if (aboveMin && messages) SendScroll(SB_LINEDOWN, 0);
    } else if (m_track) {
      m_track->SetValue(value - m_lineStepY, true, false);
    }
  } else if (!internal) {
    if (messages && belowMax) SendScroll(SB_LINERIGHT, 0);
  } else if (m_track) {
    m_track->SetValue(value + m_lineStepX, true, false);
  }
  SCROLLINFO info{};
  GetScrollInfo(&info, SIF_ALL);
  FireArrow(CRV_Sender(sender.GetSender(), GetSafeHwnd() ? static_cast<UINT_PTR>(GetDlgCtrlID()) : 0), &info, less);
}

void CRV_ScrollBar::OnFaderPosChanged(const CRV_Sender& sender, long position, int) {
  if (m_track && sender.GetSender() == static_cast<void*>(m_track)) OnTrackPos(position);
}

void CRV_ScrollBar::OnTrackPos(long value) {
  const int position = IsVertical() ? static_cast<int>(m_track->GetMaximum() - value) : static_cast<int>(value);
  if (!(m_barFlags & RVSB_FLAG_NO_MESSAGES)) SendScroll(SB_THUMBPOSITION, position);
  CScrollBar::SetScrollPos(position, TRUE);
  SCROLLINFO info{};
  GetScrollInfo(&info, SIF_ALL);
  FirePosChanged(Sender(), &info);
}

bool CRV_ScrollBar::OnFaderQueryPageStep(const CRV_Sender&, int step) { return !OnTrackPageStep(step); }

bool CRV_ScrollBar::OnTrackPageStep(int step) {
  if (!NotifyWindow() || !(m_barFlags & RVSB_FLAG_NOINTERNALUPDATE) || (m_barFlags & RVSB_FLAG_NO_MESSAGES))
    return false;
  const long value = m_track ? m_track->GetValue() : 0;
  const bool belowMax = !m_track || value < m_track->GetMaximum();
  const bool aboveMin = !m_track || m_track->GetMinimum() < value;
  if (IsVertical()) {
    if (step <= 0) {
      if (!aboveMin) return false;
      SendScroll(SB_PAGEDOWN, 0);
    } else {
      if (!belowMax) return false;
      SendScroll(SB_PAGEUP, 0);
    }
    return true;
  }
  if (step < 0) {
    SendScroll(SB_PAGELEFT, 0);
    return true;
  }
  if (!belowMax) return false;
  SendScroll(SB_PAGERIGHT, 0);
  return true;
}

// ---- moving and sizing ------------------------------------------------------------------

void CRV_ScrollBar::OnMove(int x, int y) {
  if (IsSkinned()) {
    const int dx = x - m_lastX, dy = y - m_lastY;
    for (CWnd* part : {static_cast<CWnd*>(m_less), static_cast<CWnd*>(m_more), static_cast<CWnd*>(m_track),
                       static_cast<CWnd*>(m_lessStatic), static_cast<CWnd*>(m_moreStatic)}) {
      if (!part || !part->GetSafeHwnd()) continue;
      const RECT r = Outer(part);
      MovePart(part, r.left + dx, r.top + dy);
    }
  }
  m_lastX = x;
  m_lastY = y;
}

void CRV_ScrollBar::OnSize() {
  if (!IsSkinned() || !m_less || !m_more || !m_track) return;
  RECT c;
  GetClientRect(&c);
  const RECT bar = BarRectInParent();
  const RECT less = Outer(m_less), more = Outer(m_more), track = Outer(m_track);
  if (m_barFlags & RVSB_FLAG_HORIZONTAL) {
    m_track->SetWindowPos(nullptr, 0, 0, Width(c) - Width(less) - Width(more), Height(track),
                          SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    MovePart(m_more, bar.left + Width(c) - Width(more), more.top);
  } else if (m_barFlags & RVSB_FLAG_VERTICAL) {
    m_track->SetWindowPos(nullptr, 0, 0, Width(track), Height(c) - Height(less) - Height(more),
                          SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    MovePart(m_more, more.left, bar.top + Height(c) - Height(more));
  }
  const float percent = m_track->GetThumbPercent();
  if (percent >= 0) m_track->SetThumbPercent(percent);
}

LRESULT CRV_ScrollBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOVE: {
      const LRESULT result = CScrollBar::WindowProc(message, wParam, lParam);
      // The bar's place in its parent, whatever the move message says of
      // its client area.
      const RECT r = BarRectInParent();
      OnMove(r.left, r.top);
      return result;
    }
    case WM_SIZE:
      OnSize();
      return CScrollBar::WindowProc(message, wParam, lParam);
    default:
      return CScrollBar::WindowProc(message, wParam, lParam);
  }
}

// ---- hosts of skinned bars ------------------------------------------------------------

bool LayoutScrollBars(CRV_ScrollBar* horizontal, CRV_ScrollBar* vertical, RECT* client) {
  if (!client || (!horizontal && !vertical)) return false;
  const RECT original = *client;
  RECT v{0, 0, 0, 0}, h{0, 0, 0, 0};
  if (vertical) vertical->GetWindowRect(&v);
  if (horizontal) horizontal->GetWindowRect(&h);
  client->right -= Width(v);
  client->bottom -= Height(h);
  if (horizontal)
    horizontal->SetWindowPos(nullptr, original.left, client->bottom, client->right - original.left, Height(h),
                             SWP_NOZORDER | SWP_NOACTIVATE);
  if (vertical)
    vertical->SetWindowPos(nullptr, client->right, original.top, Width(v), client->bottom - original.top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

bool ClipWindowToClient(CWnd* window, int which, RECT margins) {
  if (!window || !window->GetSafeHwnd()) return false;
  RECT outer, client;
  window->CWnd::GetWindowRect(&outer);
  window->GetClientRect(&client);
  POINT origin{0, 0};
  window->ClientToScreen(&origin);
  const int x = origin.x - outer.left, y = origin.y - outer.top;
  const bool noBottom = which == 0 || which == 3;
  const bool noRight = which == 1 || which == 3;
  HRGN region = ::CreateRectRgn(x - margins.left, y - margins.top, x + Width(client) + (noRight ? 0 : margins.right),
                                y + Height(client) + (noBottom ? 0 : margins.bottom));
  return ::SetWindowRgn(window->GetSafeHwnd(), region, TRUE) != 0;
}
