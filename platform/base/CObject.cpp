#include "platform/base/CObject.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace {

// The serializable classes, registered during static initialisation.
struct SerialClasses {
  std::mutex mutex;
  std::vector<const CRuntimeClass*> classes;
};

SerialClasses& Serial() {
  static SerialClasses serial;
  return serial;
}

}  // namespace

const CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr};

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
    if (c == base) return TRUE;
  return FALSE;
}

const CRuntimeClass* CRuntimeClass::FromName(LPCSTR name) {
  if (!name) return nullptr;
  auto& serial = Serial();
  std::lock_guard lock(serial.mutex);
  for (const CRuntimeClass* c : serial.classes)
    if (std::strcmp(c->m_lpszClassName, name) == 0) return c;
  return nullptr;
}

void CRuntimeClass::Register(const CRuntimeClass* runtimeClass) {
  auto& serial = Serial();
  std::lock_guard lock(serial.mutex);
  serial.classes.push_back(runtimeClass);
}

CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }

void CObject::Serialize(CArchive&) {}

BOOL CObject::IsKindOf(const CRuntimeClass* runtimeClass) const {
  return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }
