#include "ui/lists/CTempBlockRedraw.h"

#include "platform/user/User.h"

CTempBlockRedraw::CTempBlockRedraw(HWND list) : m_list(list) {
  if (::IsWindow(m_list)) ::SendMessage(m_list, WM_SETREDRAW, FALSE, 0);
}

CTempBlockRedraw::~CTempBlockRedraw() {
  if (!::IsWindow(m_list)) return;
  ::SendMessage(m_list, WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(m_list, nullptr, TRUE);
}
