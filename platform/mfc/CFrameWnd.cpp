/*
 * Creates a frame window from a rectangle and frees its object at the end.
 */
#include "platform/mfc/CFrameWnd.h"

IMPLEMENT_DYNAMIC(CFrameWnd, CObject)

BOOL CFrameWnd::Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, CWnd* parent, DWORD exStyle) {
  if (!className) className = AfxRegisterWndClass(CS_DBLCLKS);
  // Corners become sizes: left 10 and right 110 give a width of 100.
  return CreateEx(exStyle, className, title, style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, parent ? parent->GetSafeHwnd() : nullptr, nullptr);
}

void CFrameWnd::PostNcDestroy() { delete this; }
