#pragma once
// The implementation base of every concrete device object, on both sides
// of the plug-in boundary. Each module (the program, every plug-in) links
// its own copy of this class and so keeps its own live-object count, which
// tells whether the module may be unloaded.

#include <atomic>

#include "plugins/IRvP_WmDevice/IRvPInterface.h"

class CRvPInterface : public virtual IRvPInterface {
 public:
  CRvPInterface();
  CRvPInterface(const CRvPInterface&) = delete;
  CRvPInterface& operator=(const CRvPInterface&) = delete;
  virtual ~CRvPInterface();

  LONG AddRef() override;
  LONG Release() override;
  HRESULT QueryInterface(const RvPInterfaceId* id, void** out) override;
  // For objects that live in a scope, torn down by it and never released.
  virtual void MarkAlive();

  // Objects of this module that exist now.
  static LONG LiveObjects();

 private:
  std::atomic<LONG> m_references{1};
  int32_t m_scopeLifetime = 0;
};
