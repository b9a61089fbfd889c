#include "ui/splitter/CRvSplitter.h"

#include <algorithm>
#include <cstdlib>

#include "platform/mfc/CPaintDC.h"
#include "ui/splitter/CRvSplitterView.h"
#include "ui/splitter/IUnhandledMsgDst.h"

namespace {

// The class library's splitter puts no border around its panes.
constexpr int kBorderShare = 0;

LPCSTR SplitterClass() {
  static const LPCSTR name = AfxRegisterWndClass(CS_DBLCLKS);
  return name;
}

bool HasPixels(const CRV_DIB& picture) {
  return picture.GetBits() && picture.GetWidth() > 0 && picture.GetHeight() != 0;
}

}  // namespace

CRvSplitter::CRvSplitter() = default;

CRvSplitter::~CRvSplitter() {
  if (GetSafeHwnd()) DestroyWindow();
}

bool CRvSplitter::Create(CWnd* parent, int orientation, int barWidth, int fixedPane) {
  if (orientation != 0 && orientation != 1) return false;
  m_fixedPane = fixedPane;
  m_barGap = std::max(barWidth, 0);
  m_orientation = orientation;
  RECT client{0, 0, 0, 0};
  if (parent && parent->GetSafeHwnd()) parent->GetClientRect(&client);
  if (!CreateEx(0, SplitterClass(), "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, client, parent, kFirstPaneId))
    return false;
  if (!CreatePane(false)) return false;
  return CreatePane(true);
}

bool CRvSplitter::CreatePane(bool second) {
  m_creatingSecond = second;
  auto* view = new CRvSplitterView;
  const UINT id = kFirstPaneId + (second ? (m_orientation == 1 ? 16 : 1) : 0);
  if (!view->CreateEx(0, SplitterClass(), "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, this, id)) {
    // A view whose window never came into being is not deleted by it.
    if (!view->GetSafeHwnd()) delete view;
    return false;
  }
  return true;
}

void CRvSplitter::RegisterPane(CRvSplitterView* view) {
  if (m_creatingSecond)
    m_second = view;
  else
    m_first = view;
}

void CRvSplitter::UnregisterPane(CRvSplitterView* view) {
  if (m_first == view) m_first = nullptr;
  if (m_second == view) m_second = nullptr;
}

bool CRvSplitter::SetPaneWindows(CWnd* first, CWnd* second) {
  if (m_first) m_first->SetHostedWindow(first);
  if (m_second) m_second->SetHostedWindow(second);
  return m_first && m_second;
}

bool CRvSplitter::LoadBarPicture(const char* path) {
  m_barPicturePath = path ? path : "";
  return path && m_barPicture.LoadFromFile(path);
}

bool CRvSplitter::LoadGripPicture(const char* path) { return path && m_gripPicture.LoadFromFile(path); }

void CRvSplitter::SetMessageHook(IUnhandledMsgDst* hook) {
  m_hook = hook;
  if (m_first) m_first->SetMessageHook(hook);
  if (m_second) m_second->SetMessageHook(hook);
}

void CRvSplitter::GetPaneInfo(int index, int& current, int& minimum) const {
  const PaneInfo& pane = m_panes[index == 1 ? 1 : 0];
  current = pane.current;
  minimum = pane.minimum;
}

void CRvSplitter::SetPaneInfo(int index, int ideal, int minimum) {
  PaneInfo& pane = m_panes[index == 1 ? 1 : 0];
  pane.ideal = pane.current = ideal;
  pane.minimum = minimum;
}

int CRvSplitter::InsideExtent() const { return m_orientation == 1 ? m_height : m_width; }

int CRvSplitter::Available() const { return InsideExtent() - m_barGap - kBorderShare; }

void CRvSplitter::SetCollapsed(bool collapsed) {
  if (collapsed == m_collapsed) return;
  m_collapsed = m_locked = collapsed;
  if (collapsed) {
    m_savedFirst = m_panes[0].current;
    m_savedSecond = m_panes[1].current;
    m_panes[0].current = m_panes[0].ideal = m_savedFirst + m_savedSecond;
    m_panes[1].current = m_panes[1].ideal = 0;
  } else {
    m_savedSecond = std::max(m_savedSecond, m_panes[1].minimum);
    const int inside = InsideExtent();
    if (inside < m_savedFirst + m_savedSecond) m_savedFirst = inside - m_savedSecond;
    m_panes[0].current = m_panes[0].ideal = m_savedFirst - m_barGap - kBorderShare;
    m_panes[1].current = m_panes[1].ideal = m_savedSecond;
  }
  RecalcLayout();
}

void CRvSplitter::RecalcLayout() {
  if (m_inSizeChange) {
    int c0 = m_panes[0].current;
    int c1 = m_panes[1].current;
    const int m0 = m_panes[0].minimum;
    const int m1 = m_panes[1].minimum;
    const int a = Available();
    bool adjusted = true;
    if (m_fixedPane == 0 && !m_collapsed) {
      c0 = std::max(c0, m0);
      c1 = std::max(a - c0, m1);
      if (c0 + c1 > a) c0 = m0;
    } else if (m_fixedPane != 0 && !m_collapsed && InsideExtent() >= 0 && c0 >= 0 && c1 >= 0) {
      c1 = std::max(c1, m1);
      c0 = std::max(a - c1, m0);
    } else if (m_fixedPane != 0 && m_collapsed) {
      c0 = a;
      c1 = 0;
    } else {
      adjusted = false;
    }
    if (adjusted) {
      SetPaneInfo(0, c0, m0);
      SetPaneInfo(1, c1, m1);
    }
  }
  PlacePanes();
}

void CRvSplitter::PlacePanes() {
  const int extent = InsideExtent();
  const int a = std::max(Available(), 0);
  // The first pane takes its ideal size, the second the rest; a collapsed
  // splitter shows the first pane alone, without a bar.
  int first = m_collapsed ? std::max(extent, 0) : std::clamp(m_panes[0].ideal, 0, a);
  int second = m_collapsed ? 0 : a - first;
  m_panes[0].current = first;
  m_panes[1].current = second;
  if (!GetSafeHwnd()) return;
  auto place = [this](CRvSplitterView* view, int start, int size) {
    if (!view || !view->GetSafeHwnd()) return;
    if (size <= 0) {
      view->ShowWindow(SW_HIDE);
      return;
    }
    if (m_orientation == 1)
      view->MoveWindow(0, start, m_width, size, TRUE);
    else
      view->MoveWindow(start, 0, size, m_height, TRUE);
    view->ShowWindow(SW_SHOWNA);
  };
  place(m_first, 0, first);
  place(m_second, first + m_barGap, second);
  Invalidate(FALSE);
}

RECT CRvSplitter::GetBarRect() const {
  if (m_collapsed) return RECT{0, 0, 0, 0};
  const int at = m_panes[0].current;
  if (m_orientation == 1) return RECT{0, at, m_width, at + m_barGap};
  return RECT{at, 0, at + m_barGap, m_height};
}

void CRvSplitter::TrackColumnSize(int x, int column) {
  if (column != 0) return;
  const int a = Available();
  int size = std::max(x, m_panes[0].minimum);
  int next = m_panes[1].ideal;
  if (size + m_panes[1].minimum > a) {
    next = m_panes[1].minimum;
    size = a - next;
  }
  m_panes[0].ideal = size;
  m_panes[1].ideal = next;
  RecalcLayout();
}

void CRvSplitter::TrackRowSize(int y, int row) {
  if (row != 0) return;
  m_panes[0].ideal = std::max(y, m_panes[0].minimum);
  RecalcLayout();
}

void CRvSplitter::OnDrawSplitter(HDC dc, DrawKind kind, const RECT& rect) {
  if (kind != kSplitBar || !dc) return;
  CDC* target = CDC::FromHandle(dc);
  if (!HasPixels(m_barPicture)) {
    target->FillSolidRect(&rect, m_fillColor);
    return;
  }
  if (m_orientation == 1) return;
  const int width = rect.right - rect.left;
  const int pictureWidth = m_barPicture.GetWidth();
  const int half = std::abs(m_barPicture.GetHeight()) / 2;
  m_barPicture.StretchDraw(dc, rect.left, rect.bottom - half, width, half, 0, half, pictureWidth, half, SRCCOPY);
  m_barPicture.StretchDraw(dc, rect.left, rect.top, width, half, 0, 0, pictureWidth, half, SRCCOPY);
  const RECT between{rect.left, rect.top + half, rect.right, rect.bottom - half};
  if (between.bottom > between.top) target->FillSolidRect(&between, m_fillColor);
  if (HasPixels(m_gripPicture) && !m_locked) {
    const int gripHeight = std::abs(m_gripPicture.GetHeight());
    const int top = rect.top + (rect.bottom - rect.top - gripHeight) / 2;
    m_gripPicture.StretchDraw(dc, rect.left, top, width, gripHeight, 0, 0, m_gripPicture.GetWidth(), gripHeight,
                              SRCCOPY);
  }
}

void CRvSplitter::Paint() {
  CPaintDC dc(this);
  if (m_collapsed) return;
  const RECT bar = GetBarRect();
  OnDrawSplitter(dc.GetSafeHdc(), kSplitBar, bar);
}

bool CRvSplitter::OnBarMouse(UINT message, LPARAM lParam) {
  const int x = static_cast<short>(LOWORD(static_cast<DWORD>(lParam)));
  const int y = static_cast<short>(HIWORD(static_cast<DWORD>(lParam)));
  const int along = m_orientation == 1 ? y : x;
  switch (message) {
    case WM_LBUTTONDOWN: {
      const RECT bar = GetBarRect();
      const POINT point{x, y};
      if (!PtInRect(&bar, point)) return false;
      m_tracking = true;
      m_trackOffset = along - m_panes[0].current;
      SetCapture();
      return true;
    }
    case WM_MOUSEMOVE:
      if (!m_tracking) return false;
      if (m_orientation == 1)
        TrackRowSize(along - m_trackOffset, 0);
      else
        TrackColumnSize(along - m_trackOffset, 0);
      return true;
    case WM_LBUTTONUP:
      if (!m_tracking) return false;
      m_tracking = false;
      ReleaseCapture();
      return true;
    default:
      return false;
  }
}

LRESULT CRvSplitter::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      m_width = static_cast<short>(LOWORD(static_cast<DWORD>(lParam)));
      m_height = static_cast<short>(HIWORD(static_cast<DWORD>(lParam)));
      m_inSizeChange = true;
      RecalcLayout();
      m_inSizeChange = false;
      return 0;
    }
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      // A locked bar is not dragged.
      if (!m_locked && OnBarMouse(message, lParam)) return 0;
      break;
    case WM_CAPTURECHANGED:
      m_tracking = false;
      break;
    case WM_SETCURSOR: {
      if (m_locked || m_collapsed) break;
      POINT cursor;
      GetCursorPos(&cursor);
      ScreenToClient(&cursor);
      const RECT bar = GetBarRect();
      if (!m_tracking && !PtInRect(&bar, cursor)) break;
      SetCursor(LoadCursor(nullptr, m_orientation == 1 ? IDC_SIZENS : IDC_SIZEWE));
      return TRUE;
    }
    case WM_DESTROY:
      m_tracking = false;
      break;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CRvSplitter::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (m_hook && m_hook->OnUnhandledMessage(m_hWnd, result, message, wParam, lParam)) return result;
  return CWnd::DefWindowProc(message, wParam, lParam);
}
