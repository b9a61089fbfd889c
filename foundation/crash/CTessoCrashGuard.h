#pragma once
// The process-wide handler of faults: the default exception handler of every
// named thread and the receiver of every unhandled fault. It appends a
// report to Crash.log and ends the program; a faulted program is never
// continued. The report is offered for mailing at the next start.

#include <cstddef>

#include "foundation/threads/CRVExceptionHandler.h"

class CTessoCrashGuard final : public CRVExceptionHandler {
 public:
  CTessoCrashGuard();

  // Does not return for the first fault: the report is written and the
  // process ends with exit code -1. A fault while the guard is busy is
  // passed on (EXCEPTION_CONTINUE_SEARCH).
  LONG Filter(DWORD code, EXCEPTION_POINTERS* pointers) override;

  // The fault being handled (0 and null outside Filter).
  static DWORD GetCurrentCode();
  static EXCEPTION_POINTERS* GetCurrentPointers();

  // When a fault is really taken, the guard first appends `record` (`size`
  // bytes, the faulting thread's id written at `threadOffset`) to `fd`, a
  // file opened for appending: one write, no allocation, no lock. The
  // record stays the caller's until the next call; an fd of -1 ends it.
  static void SetFaultMark(int fd, unsigned char* record, size_t size, size_t threadOffset);
};

CTessoCrashGuard* GetCrashGuard();
