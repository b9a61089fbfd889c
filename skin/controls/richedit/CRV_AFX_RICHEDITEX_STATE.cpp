/*
 * Keeps the library handle in a function-local static, built at the first Instance call.
 */
#include "skin/controls/richedit/CRV_AFX_RICHEDITEX_STATE.h"

#include "platform/kernel/Modules.h"

CRV_AFX_RICHEDITEX_STATE& CRV_AFX_RICHEDITEX_STATE::Instance() {
  static CRV_AFX_RICHEDITEX_STATE state;
  return state;
}

CRV_AFX_RICHEDITEX_STATE::~CRV_AFX_RICHEDITEX_STATE() {
  if (m_module) ::FreeLibrary(m_module);
}

bool CRV_AFX_RICHEDITEX_STATE::Load() {
  // A failed load leaves the handle null, so the next call tries again.
  if (!m_module) {
    m_module = ::LoadLibrary("RICHED20.DLL");
    if (m_module) ++m_loads;
  }
  return m_module != nullptr;
}
