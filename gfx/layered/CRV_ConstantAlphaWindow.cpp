/*
 * Sends opacity and colour key to the window system in one call, Apply, which stores them only
 * once that call has succeeded. SetColorKey merely records a key for the next Apply.
 */
#include "gfx/layered/CRV_ConstantAlphaWindow.h"

#include <algorithm>

CRV_ConstantAlphaWindow::CRV_ConstantAlphaWindow(CWnd* owner) : CRV_LayeredWindow(owner) {}

CRV_ConstantAlphaWindow::~CRV_ConstantAlphaWindow() = default;

bool CRV_ConstantAlphaWindow::Apply(BYTE alpha, COLORREF key, bool useKey) {
  if (!IsLayeredSupported() || !GetSafeHwnd()) return false;
  if (!SetLayeredWindowAttributes(GetSafeHwnd(), key, alpha, LWA_ALPHA | (useKey ? LWA_COLORKEY : 0))) return false;
  m_key = key;
  m_alpha = alpha;
  return true;
}

bool CRV_ConstantAlphaWindow::ApplyAttributes(BYTE alpha, COLORREF key) {
  if (!Apply(alpha, key, true)) return false;
  m_keySet = true;
  return true;
}

void CRV_ConstantAlphaWindow::SetAlpha(short alpha) {
  // Clamped before narrowing: 300 becomes 255, where a bare cast to BYTE would give 44.
  Apply(static_cast<BYTE>(std::clamp<short>(alpha, 0, 255)), m_key, m_keySet);
}

short CRV_ConstantAlphaWindow::GetAlpha() const { return m_alpha; }

void CRV_ConstantAlphaWindow::SetColorKey(COLORREF key) {
  m_key = key;
  m_keySet = true;
}

COLORREF CRV_ConstantAlphaWindow::GetColorKey() const { return m_key; }
