#pragma once
// Keeps one module loaded for the holder's lifetime, so that the toolkit can
// call functions that not every system offers and fall back when a function
// is missing. A module that does not load leaves the holder empty: every
// look-up then answers null.

#include "platform/base/WinTypes.h"

class CRVDLL {
 public:
  explicit CRVDLL(const char* moduleName);
  virtual ~CRVDLL();
  CRVDLL(const CRVDLL&) = delete;
  CRVDLL& operator=(const CRVDLL&) = delete;

  // The function's address, null when the module or the name is missing.
  FARPROC GetProcAddress(const char* functionName) const;
  HINSTANCE GetModule() const { return m_module; }

  // Loads `name` into `*module` unless it already holds a handle; false for
  // a null cell or name or when the module cannot be loaded.
  static bool LoadModule(HINSTANCE* module, const char* name);
  // Frees the handle the cell holds (if any) and clears it; false for a null cell.
  static bool FreeModule(HINSTANCE* module);

 private:
  HINSTANCE m_module = nullptr;
};
