#pragma once
// A usage counter: how often a feature was used since the last write. A
// flush adds the count to the number stored under the counter's name in
// crm.ini (section named after its category), or replaces it when the
// counter does not accumulate. A counter also flushes when it is destroyed,
// so a counter on the stack records one event at once.
//
// Counters live on worker threads too: counting is an atomic add, the list
// of live counters is locked, and flushes of the process are serialised so
// that two of them never lose each other's counts.

#include <atomic>

#include "platform/base/CString.h"

class CCRMInt {
 public:
  CCRMInt(UINT category, LPCSTR name, BYTE accumulate = 1);
  CCRMInt(const CCRMInt&) = delete;
  CCRMInt& operator=(const CCRMInt&) = delete;
  virtual ~CCRMInt();

  CCRMInt& operator++();
  CCRMInt& operator+=(UINT n);
  void Clear() { m_count = 0; }
  // Writes the count; the count itself stays.
  void Flush();

  UINT GetCount() const { return m_count.load(); }
  UINT GetCategory() const { return m_category; }
  const CString& GetName() const { return m_name; }

 private:
  BYTE m_accumulate;
  CString m_name;
  UINT m_category;
  std::atomic<UINT> m_count{0};
};

void FlushAllCRMCounters();
void ClearAllCRMCounters();
void SetCRMStatisticsEnabled(bool enabled);
bool IsCRMStatisticsEnabled();
// "AUDIOFX" ... "WEBRADIO" for categories 1-31, "UNDEFINED" otherwise.
LPCSTR GetCRMCategoryName(UINT category);
// crm.ini in the common configuration folder, worked out once per run.
CString GetCRMCounterFilePath();
// Number of live counters (0 when the list does not exist).
int GetCRMCounterCount();
