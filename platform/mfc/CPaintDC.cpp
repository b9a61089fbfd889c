/*
 * Scopes one paint cycle to an object, detaching the handle once EndPaint has released it.
 */
#include "platform/mfc/CPaintDC.h"

#include "platform/mfc/CWnd.h"

CPaintDC::CPaintDC(CWnd* window) : m_hWnd(window ? window->m_hWnd : nullptr) {
  Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC() {
  ::EndPaint(m_hWnd, &m_ps);
  Detach();
}
