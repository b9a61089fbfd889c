/*
 * Implements the critical section calls over a heap-allocated std::recursive_mutex whose pointer
 * sits in LockImplementation. A section must be initialized before it is entered and deleted last,
 * because entering and leaving go straight through that pointer. A thread has to leave as often as
 * it entered.
 */
#include <mutex>

#include "platform/kernel/Synch.h"

namespace {

std::recursive_mutex& LockOf(LPCRITICAL_SECTION section) {
  return *static_cast<std::recursive_mutex*>(section->LockImplementation);
}

}  // namespace

void InitializeCriticalSection(LPCRITICAL_SECTION section) {
  section->LockImplementation = new std::recursive_mutex;
  section->SpinCount = 0;
}

// Spinning is left to the C library's mutex; the count is only kept.
BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION section, DWORD spinCount) {
  InitializeCriticalSection(section);
  section->SpinCount = spinCount;
  return TRUE;
}

void EnterCriticalSection(LPCRITICAL_SECTION section) { LockOf(section).lock(); }

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section) { return LockOf(section).try_lock() ? TRUE : FALSE; }

void LeaveCriticalSection(LPCRITICAL_SECTION section) { LockOf(section).unlock(); }

// No thread may hold the section here; the pointer is cleared, so deleting again does nothing.
void DeleteCriticalSection(LPCRITICAL_SECTION section) {
  delete static_cast<std::recursive_mutex*>(section->LockImplementation);
  section->LockImplementation = nullptr;
}

void CRITICAL_SECTION::lock() { EnterCriticalSection(this); }

void CRITICAL_SECTION::unlock() { LeaveCriticalSection(this); }

bool CRITICAL_SECTION::try_lock() { return TryEnterCriticalSection(this) != FALSE; }
