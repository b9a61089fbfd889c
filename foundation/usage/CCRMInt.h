#pragma once
// A usage counter: how often a feature was used since the last write. A
// flush adds the count to the number stored under the counter's name in
// crm.ini (section named after its category), or replaces it when the
// counter does not accumulate. A counter also flushes when it is destroyed,
// so a counter on the stack records one event at once.
//
// Counters live on worker threads too: counting is an atomic add, the list
// of live counters is locked, and a flush takes the count out in one step
// and adds it to the file under the file's lock, which every process of the
// user shares, so that no two flushes lose each other's counts.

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
  // Adds the count to the file and takes it out of the counter; a count
  // that could not be written stays for the next flush.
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

// Writes every counter; as each flush takes its count out, no clear is
// needed after it (a clear would drop what was counted meanwhile).
void FlushAllCRMCounters();
// Drops the unwritten counts of every counter.
void ClearAllCRMCounters();
void SetCRMStatisticsEnabled(bool enabled);
bool IsCRMStatisticsEnabled();
// "AUDIOFX" ... "WEBRADIO" for categories 1-31, "UNDEFINED" otherwise.
LPCSTR GetCRMCategoryName(UINT category);
// crm.ini in the common configuration folder, worked out once per run.
CString GetCRMCounterFilePath();
// Number of live counters (0 when the list does not exist).
int GetCRMCounterCount();
