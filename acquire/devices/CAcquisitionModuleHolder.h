#pragma once
// Holds the acquisition module's object. The module itself is loaded once
// for the process, on first use, and stays until the application frees it
// at exit.

#include "plugins/RVWIA/IRVWIA.h"

class CAcquisitionModuleHolder {
 public:
  CAcquisitionModuleHolder() = default;
  ~CAcquisitionModuleHolder() { Release(); }
  CAcquisitionModuleHolder(const CAcquisitionModuleHolder&) = delete;
  CAcquisitionModuleHolder& operator=(const CAcquisitionModuleHolder&) = delete;

  IRVWIA* Get();
  bool IsAvailable() { return Get() != nullptr; }
  void Release();

 private:
  IRVWIA* m_object = nullptr;
};

void FreeAcquisitionModule();
