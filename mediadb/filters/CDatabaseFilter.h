#pragma once
// A reference-counted file-list filter over a database condition, with the
// kind and name of what it browses. Two filters combine with AND or OR.

#include <atomic>

#include "mediadb/filters/CListboxFilter.h"
#include "platform/base/CString.h"

namespace rvdba {
class IRVDBCondition;
}

class CDatabaseFilter : public CListboxFilter {
 public:
  // Takes a reference on the condition (which may be null).
  CDatabaseFilter(rvdba::IRVDBCondition* condition, DWORD kind, const char* name);
  // Starts with one reference, like the other constructor; null when the
  // conditions could not be combined.
  static CDatabaseFilter* CDatabaseFilterCombined(CDatabaseFilter* first, CDatabaseFilter* second, int op);

  LONG AddRef() override;
  LONG Release() override;
  DWORD GetKind() override { return m_kind; }
  CString GetName() override { return m_name; }
  BOOL CreateRead(rvdba::IRVDBRead** read) override;
  BOOL CountRows(int* count) override;
  virtual void SetName(const char* name) { m_name = name ? name : ""; }
  virtual void SetKind(DWORD kind) { m_kind = kind; }

  rvdba::IRVDBCondition* GetCondition() const { return m_condition; }

 protected:
  // Only Release ends a filter.
  ~CDatabaseFilter() override;

 private:
  CDatabaseFilter(CDatabaseFilter* first, CDatabaseFilter* second, int op, rvdba::IRVDBCondition* combined);

  std::atomic<LONG> m_refCount{1};
  rvdba::IRVDBCondition* m_condition = nullptr;
  CString m_name;
  DWORD m_kind = 0;
};
