#include "skin/controls/runtime/CRVDLL.h"

#include "platform/kernel/Modules.h"

CRVDLL::CRVDLL(const char* moduleName) { LoadModule(&m_module, moduleName); }

CRVDLL::~CRVDLL() { FreeModule(&m_module); }

FARPROC CRVDLL::GetProcAddress(const char* functionName) const {
  if (!m_module || !functionName) return nullptr;
  return ::GetProcAddress(m_module, functionName);
}

bool CRVDLL::LoadModule(HINSTANCE* module, const char* name) {
  if (!module || !name) return false;
  if (*module) return true;
  *module = ::LoadLibrary(name);
  return *module != nullptr;
}

bool CRVDLL::FreeModule(HINSTANCE* module) {
  if (!module) return false;
  if (*module) {
    ::FreeLibrary(*module);
    *module = nullptr;
  }
  return true;
}
