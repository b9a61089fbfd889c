/*
 * Hosts a splitter in a child window: the splitter is made during WM_CREATE and stretched over the
 * client area on WM_SIZE. Messages left over after normal handling go to an optional hook, which
 * the frame shares with its splitter.
 */
#include "ui/splitter/CRvSplitterFrame.h"

#include "ui/splitter/IUnhandledMsgDst.h"

namespace {

LPCSTR FrameClass() {
  static const LPCSTR name = AfxRegisterWndClass(0);
  return name;
}

}  // namespace

CRvSplitterFrame::~CRvSplitterFrame() {
  // The body runs before m_splitter is destroyed, so the splitter's window goes while its object
  // still exists.
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CRvSplitterFrame::Create(CWnd* parent, const RECT& rect, int orientation, int barWidth, int fixedPane) {
  // Stored first because WM_CREATE arrives inside CreateEx and reads these values to build the
  // splitter.
  m_orientation = orientation;
  m_barWidth = barWidth;
  m_fixedPane = fixedPane;
  return CreateEx(0, FrameClass(), "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, parent, 0);
}

void CRvSplitterFrame::SetMessageHook(IUnhandledMsgDst* hook) {
  m_hook = hook;
  m_splitter.SetMessageHook(hook);
}

void CRvSplitterFrame::SetPaneSize(int pane, int size) {
  int current = 0, minimum = 0;
  m_splitter.GetPaneInfo(pane, current, minimum);
  m_splitter.SetPaneInfo(pane, size, minimum);
  m_splitter.RecalcLayout();
}

LRESULT CRvSplitterFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      if (result == -1) return result;
      // A result of -1 makes CreateEx fail, so a splitter that cannot be made also fails the
      // frame's Create.
      return m_splitter.Create(this, m_orientation, m_barWidth, m_fixedPane) ? 0 : -1;
    }
    case WM_SIZE:
      if (m_splitter.GetSafeHwnd()) {
        RECT client;
        GetClientRect(&client);
        m_splitter.MoveWindow(&client, TRUE);
      }
      return 0;
    case WM_ERASEBKGND:
      return 1;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CRvSplitterFrame::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (m_hook && m_hook->OnUnhandledMessage(m_hWnd, result, message, wParam, lParam)) return result;
  return CWnd::DefWindowProc(message, wParam, lParam);
}
