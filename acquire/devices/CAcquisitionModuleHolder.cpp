/*
 * Loads the library on demand and gives each holder its own object from it; holders must release
 * before FreeAcquisitionModule, because the object's destroy function is looked up in the loaded
 * library.
 */
#include "acquire/devices/CAcquisitionModuleHolder.h"

#include "platform/kernel/Modules.h"

namespace {

HMODULE g_module = nullptr;

}  // namespace

IRVWIA* CAcquisitionModuleHolder::Get() {
  if (m_object) return m_object;
  // A failed load is not remembered, so the next call tries again.
  if (!g_module) g_module = LoadLibrary("RVWIA.so");
  if (!g_module) return nullptr;
  const auto create = reinterpret_cast<CreateRVWIAFunction>(GetProcAddress(g_module, "CreateRVWIA"));
  m_object = create ? create() : nullptr;
  return m_object;
}

void CAcquisitionModuleHolder::Release() {
  if (!m_object || !g_module) return;
  const auto destroy = reinterpret_cast<DestroyRVWIAFunction>(GetProcAddress(g_module, "DestroyRVWIA"));
  if (destroy) destroy(m_object);
  m_object = nullptr;
}

void FreeAcquisitionModule() {
  if (!g_module) return;
  FreeLibrary(g_module);
  g_module = nullptr;
}
