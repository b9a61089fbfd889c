/*
 * Wraps a database condition, possibly null, and turns it into a read or a row count on request.
 * Combining two filters joins their conditions into a new one, while the base class keeps both
 * source filters referenced. Lifetime is by reference count, starting at one for the creator.
 */
#include "mediadb/filters/CDatabaseFilter.h"

#include "mediadb/handler/DbRef.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBRead.h"

using namespace rvdba;

CDatabaseFilter::CDatabaseFilter(IRVDBCondition* condition, DWORD kind, const char* name)
    : m_condition(condition), m_name(name ? name : ""), m_kind(kind) {
  if (m_condition) m_condition->AddRef();
}

// Takes over the reference that combining the conditions produced, so unlike the public
// constructor it adds none.
CDatabaseFilter::CDatabaseFilter(CDatabaseFilter* first, CDatabaseFilter* second, int op, IRVDBCondition* combined)
    : CListboxFilter(first, second, op), m_condition(combined) {
  // The first nonzero kind wins: kinds 0 and 5 give 5, kinds 3 and 5 give 3.
  m_kind = first->GetKind() != 0 ? first->GetKind() : second->GetKind();
}

CDatabaseFilter* CDatabaseFilter::CDatabaseFilterCombined(CDatabaseFilter* first, CDatabaseFilter* second, int op) {
  if (!first || !second) return nullptr;
  IRVDBCondition* combined = nullptr;
  // Only OperatorOr selects OR; any other operator value combines with AND.
  if (RVDBCombineConditions(&combined, first->m_condition, second->m_condition, op == OperatorOr ? 1 : 0) != RVDB_OK ||
      !combined)
    return nullptr;
  return new CDatabaseFilter(first, second, op, combined);
}

CDatabaseFilter::~CDatabaseFilter() {
  if (m_condition) m_condition->Release();
}

LONG CDatabaseFilter::AddRef() { return ++m_refCount; }

LONG CDatabaseFilter::Release() {
  // The count is kept in a local because the member is gone after the delete.
  const LONG count = --m_refCount;
  if (count == 0) delete this;
  return count;
}

BOOL CDatabaseFilter::CreateRead(IRVDBRead** read) {
  return read && RVDBCreateRead(m_condition, read) == RVDB_OK && *read;
}

BOOL CDatabaseFilter::CountRows(int* count) {
  if (!count) return FALSE;
  // Counting uses a read of its own, so it does not disturb one the caller already made.
  DbRef<IRVDBRead> read;
  return CreateRead(read.Put()) && read->GetCount(count) == RVDB_OK;
}
