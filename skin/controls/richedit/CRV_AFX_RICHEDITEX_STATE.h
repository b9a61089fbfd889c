#pragma once
// The one process-wide holder of the rich edit library: loaded by the first
// rich edit that needs it and freed when the process ends.

#include "platform/base/WinTypes.h"

class CRV_AFX_RICHEDITEX_STATE {
 public:
  static CRV_AFX_RICHEDITEX_STATE& Instance();
  ~CRV_AFX_RICHEDITEX_STATE();
  CRV_AFX_RICHEDITEX_STATE(const CRV_AFX_RICHEDITEX_STATE&) = delete;
  CRV_AFX_RICHEDITEX_STATE& operator=(const CRV_AFX_RICHEDITEX_STATE&) = delete;

  // Loads "RICHED20.DLL" unless it is loaded; true when it is.
  bool Load();
  HMODULE GetModule() const { return m_module; }
  // How often the library was actually loaded.
  int GetLoadCount() const { return m_loads; }

 private:
  CRV_AFX_RICHEDITEX_STATE() = default;
  HMODULE m_module = nullptr;
  int m_loads = 0;
};
