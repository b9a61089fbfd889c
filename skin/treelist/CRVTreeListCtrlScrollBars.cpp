// The tree-list control's scroll bars: system scroll bars or skinned
// sliders kept in step with the content and the offsets, the sliders'
// looks, and the scroll messages they send.

#include <algorithm>
#include <memory>

#include "gfx/dib/CRV_DIB.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
#include "skin/controls/fader/CRV_Fader.h"
#include "skin/controls/fader/FaderFlags.h"
#include "skin/controls/scrollbar/CRV_ScrollBar.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/treelist/CRVTreeListCtrl.h"

// ---------------------------------------------------------------- scroll bars

CRV_ScrollBar* CRVTreeListCtrl::GetScrollBar(int which) {
  // Only the system bars are scroll-bar objects; the skinned sliders are not.
  if (which == 1) return m_vbar;
  if (which == 0) return m_hbar;
  return nullptr;
}

DWORD CRVTreeListCtrl::ModifyScrollBarStyle(int horizontal, int extra, DWORD set, DWORD clear) {
  DWORD& word = m_sliderStyles[static_cast<size_t>((horizontal ? 2 : 0) + (extra ? 1 : 0))];
  const DWORD old = word;
  word = (word | set) & ~clear;
  return old;
}

DWORD CRVTreeListCtrl::GetScrollBarStyle(int horizontal, int extra) {
  return m_sliderStyles[static_cast<size_t>((horizontal ? 2 : 0) + (extra ? 1 : 0))];
}

void CRVTreeListCtrl::CreateSysScrollBars() {
  auto make = [this](bool vertical) {
    auto* bar = new CRV_ScrollBar;
    ScrollBarSetup setup;
    setup.options = RVSB_OPT_CREATE | RVSB_OPT_INIT;
    setup.style = vertical ? 0x50000005 : 0x50000004;
    setup.rect = m_parts[vertical ? TLCP_VSCROLL : TLCP_HSCROLL];
    bar->Setup(this, vertical ? kVScrollId : kHScrollId, &setup);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE;
    info.nMax = vertical ? 100 : 1500;
    bar->SetScrollInfo(&info, FALSE);
    return bar;
  };
  if (!m_vbar) m_vbar = make(true);
  if (!m_hbar) m_hbar = make(false);
  m_vbarShown = true;
  m_scrollBarsValid = false;
}

void CRVTreeListCtrl::DestroySysScrollBars() {
  for (CRV_ScrollBar** bar : {&m_vbar, &m_hbar}) {
    if (!*bar) continue;
    if ((*bar)->GetSafeHwnd()) (*bar)->DestroyWindow();
    delete *bar;
    *bar = nullptr;
  }
}

void CRVTreeListCtrl::SetUpSliders() {
  for (const bool vertical : {true, false}) {
    CRV_Fader*& slider = vertical ? m_vslider : m_hslider;
    if (!(m_style & (vertical ? TLCS_VSCROLL : TLCS_HSCROLL))) {
      if (slider) {
        if (slider->GetSafeHwnd()) slider->DestroyWindow();
        delete slider;
        slider = nullptr;
      }
      continue;
    }
    DWORD& word = m_sliderStyles[vertical ? 0 : 2];
    word |= 0x400000;
    const RECT& rect = m_parts[vertical ? TLCP_VSCROLL : TLCP_HSCROLL];
    if (!slider) {
      auto created = std::make_unique<CRV_Fader>();
      tagsRVFInit init;
      init.options = RVF_OPT_CREATE | RVF_OPT_INIT;
      init.style = WS_CHILD | 0x10000120;
      init.rect = rect;
      init.flags = word;
      init.extendedFlags = m_sliderStyles[vertical ? 1 : 3];
      init.maximum = 0;
      init.defaultValue = 0;
      init.value = 0;
      if (!created->Init(&init, this, vertical ? kVSliderId : kHSliderId)) continue;
      created->CRV_FaderListenerAccu::RegisterListener(static_cast<CRV_FaderListener*>(this), 0);
      slider = created.release();
    } else if (slider->GetSafeHwnd()) {
      ::MoveWindow(slider->GetSafeHwnd(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, FALSE);
    }
    GiveSliderImages(slider, rect);
  }
  m_scrollBarsValid = false;
}

void CRVTreeListCtrl::DestroySliders() {
  for (CRV_Fader** slider : {&m_vslider, &m_hslider}) {
    if (!*slider) continue;
    (*slider)->CRV_FaderListenerAccu::UnregisterListener(static_cast<CRV_FaderListener*>(this));
    if ((*slider)->GetSafeHwnd()) (*slider)->DestroyWindow();
    delete *slider;
    *slider = nullptr;
  }
}

void CRVTreeListCtrl::OnFaderPosChanged(const CRV_Sender& sender, long position, int) {
  if (sender.GetExtra() == kHSliderId) {
    SetWantedX(static_cast<int>(position), false);
  } else if (sender.GetExtra() == kVSliderId && m_vslider) {
    // The vertical slider runs upwards.
    SetWantedY(static_cast<int>(m_vslider->GetMaximum() - position), false);
  }
  InvalidateList();
}

bool CRVTreeListCtrl::OnFaderQueryPageStep(const CRV_Sender& sender, int step) {
  if (sender.GetExtra() != kVSliderId) return true;
  // The list pages by whole rows itself; the slider's own step is vetoed.
  Page(step < 0);
  return false;
}

void CRVTreeListCtrl::OnFaderPageStep(const CRV_Sender& sender, int) {
  if (sender.GetExtra() == kHSliderId && m_hslider) SetWantedX(static_cast<int>(m_hslider->GetValue()), false);
}

void CRVTreeListCtrl::OnFaderMouseButton(const CRV_Sender&, int what, UINT) {
  if (what == 1 && GetSafeHwnd()) SetFocus();
}

void CRVTreeListCtrl::UpdateScrollBars() {
  m_scrollBarsValid = true;
  if (!(m_style & TLCS_SYSSCROLLBARS)) {
    auto setUp = [this](CRV_Fader* slider, int content, int list, int offset, bool vertical) {
      if (!slider) return;
      const long maximum = std::max(0, content - list);
      if (slider->GetMaximum() != maximum) slider->SetRange(0, maximum, 0);
      if ((m_style & TLCS_SYSCOLORS)) slider->SetActive(maximum > 0);
      if (!slider->IsDragging()) slider->SetValue(vertical ? maximum - offset : offset, false, true);
      RECT r{};
      slider->GetClientRect(&r);
      const int track = vertical ? r.bottom - r.top : r.right - r.left;
      if (track > 0) {
        const int thumb = content > 0 ? std::max(15, list * track / content) : track;
        slider->SetThumbPercent(100.0f * static_cast<float>(std::min(thumb, track)) / static_cast<float>(track));
      }
      slider->SetStep(list);
    };
    if (m_style & TLCS_VSCROLL) {
      setUp(m_vslider, m_content.cy, ListHeight(), m_actual.y, true);
      AutoResize(true, ListHeight() < m_content.cy);
    }
    if (m_style & TLCS_HSCROLL) {
      setUp(m_hslider, m_content.cx, ListWidth(), m_actual.x, false);
      AutoResize(false, ListWidth() < m_content.cx);
    }
    return;
  }
  if (!m_vbar || !m_hbar) return;
  if (m_style & TLCS_VSCROLL) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    info.nMax = std::max(0, static_cast<int>(m_content.cy));
    info.nPage = static_cast<UINT>(std::max(0, ListHeight()));
    info.nPos = m_actual.y;
    m_vbar->SetScrollInfo(&info, TRUE);
    if (m_style & TLCS_AUTOHIDESCROLL) {
      const bool show = m_content.cy >= ListHeight();
      if (show != m_vbarShown) {
        m_vbarShown = show;
        m_vbar->ShowWindow(show ? SW_SHOW : SW_HIDE);
        const RECT& bar = m_parts[TLCP_VSCROLL];
        const LONG edge = show ? bar.left : bar.right;
        m_parts[TLCP_LIST].right = edge;
        m_parts[TLCP_HSCROLL].right = edge;
        m_parts[TLCP_HEADER].right = edge;
        PositionHeader();
        const RECT& h = m_parts[TLCP_HSCROLL];
        ::MoveWindow(m_hbar->GetSafeHwnd(), h.left, h.top, h.right - h.left, h.bottom - h.top, FALSE);
        InvalidateLayout();
        m_scrollBarsValid = false;
        return;
      }
    }
  }
  if (m_style & TLCS_HSCROLL) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    info.nMax = std::max(0, static_cast<int>(m_content.cx));
    info.nPage = static_cast<UINT>(std::max(0, ListWidth()));
    info.nPos = m_actual.x;
    m_hbar->SetScrollInfo(&info, TRUE);
  }
}

void CRVTreeListCtrl::UpdateAll() {
  // The auto-hiding bar can change the list width, which changes the
  // layout, which can change whether the bar is needed: a few rounds at most.
  for (int round = 0; round < 4 && (!m_layoutValid || !m_scrollBarsValid); ++round) {
    UpdateLayout();
    UpdateScrollBars();
  }
}

void CRVTreeListCtrl::OnScrollMessage(bool vertical, int code, int position) {
  UpdateLayout();
  if (vertical) {
    const int limit = std::max(0, static_cast<int>(m_content.cy));
    int y = m_wanted.y;
    switch (code) {
      case SB_LINEUP: {
        TreeElement* above = FindPartlyAbove();
        y -= m_viewMode == 1 ? 1 : (above ? above->layoutRect.bottom - above->layoutRect.top : RowHeight(nullptr));
        break;
      }
      case SB_LINEDOWN: {
        TreeElement* first = GetFirstVisible();
        y += m_viewMode == 1 ? 1 : (first ? first->layoutRect.bottom - first->layoutRect.top : RowHeight(nullptr));
        break;
      }
      case SB_PAGEUP: Page(false); return;
      case SB_PAGEDOWN: Page(true); return;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: y = position; break;
      case SB_TOP: y = 0; break;
      case SB_BOTTOM: y = limit; break;
      default: return;
    }
    SetWantedY(std::clamp(y, 0, limit), true);
  } else {
    const int limit = std::max(0, static_cast<int>(m_content.cx));
    int x = m_wanted.x;
    switch (code) {
      case SB_LINELEFT: x -= 1; break;
      case SB_LINERIGHT: x += 1; break;
      case SB_PAGELEFT: x -= ListWidth(); break;
      case SB_PAGERIGHT: x += ListWidth(); break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: x = position; break;
      case SB_LEFT: x = 0; break;
      case SB_RIGHT: x = limit; break;
      default: return;
    }
    SetWantedX(std::clamp(x, 0, limit), true);
  }
  UpdateScrollBars();
  InvalidateList();
}

// ---------------------------------------------------------------- slider looks

void CRVTreeListCtrl::DrawOwnerSliderLooks() {
  const bool vMissing = (m_style & TLCS_VSCROLL) && !m_vslider;
  const bool hMissing = (m_style & TLCS_HSCROLL) && !m_hslider;
  if (!vMissing && !hMissing) return;
  const RECT& window = m_parts[TLCP_WINDOW];
  const int width = std::max(1, static_cast<int>(window.right - window.left));
  const int height = std::max(1, static_cast<int>(window.bottom - window.top));
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader = DibHeader(width, -height, 24);
  void* pixels = nullptr;
  HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  for (int look = 0; look < 2; ++look) {
    const int saved = ::SaveDC(dc);
    HRGN clip = ::CreateRectRgn(0, 0, 0, 0);
    for (const int part : {TLCP_VSCROLL, TLCP_HSCROLL}) {
      const RECT& r = m_parts[static_cast<size_t>(part)];
      HRGN one = ::CreateRectRgn(r.left, r.top, r.right, r.bottom);
      ::CombineRgn(clip, clip, one, RGN_OR);
      ::DeleteObject(one);
    }
    ::SelectClipRgn(dc, clip);
    ::DeleteObject(clip);
    tagsTLCNDraw draw;
    draw.hdc = dc;
    draw.paintRect = draw.itemRect = RECT{0, 0, width, height};
    draw.flags = look == 0 ? 1 : 4;
    Notify(TLCN_CUSTOMDRAW, reinterpret_cast<LPARAM>(&draw));
    ::RestoreDC(dc, saved);
    auto dib = std::make_unique<CRV_DIB>();
    ::SelectObject(dc, old);
    if (dib->LoadFromBitmapHandle(bitmap)) m_sliderLooks[look] = std::move(dib);
    ::SelectObject(dc, bitmap);
  }
  ::SelectObject(dc, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
  ::ReleaseDC(nullptr, screen);
}

void CRVTreeListCtrl::GiveSliderImages(CRV_Fader* slider, const RECT& rect) {
  // The normal look becomes the track, the second look the thumb, both cut
  // at the slider's place in the window.
  for (int look = 0; look < 2; ++look) {
    const int slot = look == 0 ? CRV_FaderGUIBase::BACKGROUND : CRV_FaderGUIBase::THUMB;
    if (m_style & TLCS_OWNERBACKGROUND) {
      if (m_sliderLooks[look]) slider->SetBitmap(slot, m_sliderLooks[look].get(), &rect);
    } else if (m_background[look]) {
      CRV_DIB dib;
      if (dib.LoadFromBitmapHandle(m_background[look])) slider->SetBitmap(slot, &dib, &rect);
    }
  }
}
