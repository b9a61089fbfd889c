#include "plugins/IRvP_WmDevice/CRvPInterface.h"

namespace {

std::atomic<LONG>& LiveCount() {
  static std::atomic<LONG> count{0};
  return count;
}

}  // namespace

CRvPInterface::CRvPInterface() { LiveCount().fetch_add(1); }

CRvPInterface::~CRvPInterface() {
  // A scope object still holds its creation reference: that one is taken
  // back here, as no Release will come for it.
  if (m_scopeLifetime) m_references.fetch_sub(1);
  LiveCount().fetch_sub(1);
}

LONG CRvPInterface::AddRef() { return m_references.fetch_add(1) + 1; }

LONG CRvPInterface::Release() {
  const LONG count = m_references.fetch_sub(1) - 1;
  if (count == 0) delete this;
  return count;
}

HRESULT CRvPInterface::QueryInterface(const RvPInterfaceId*, void**) { return kRvPNoInterface; }

void CRvPInterface::MarkAlive() { m_scopeLifetime = 1; }

LONG CRvPInterface::LiveObjects() { return LiveCount().load(); }
