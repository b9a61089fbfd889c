#pragma once
// The process's unhandled-exception filter: hands every unhandled fault to
// the crash guard. One instance is made when the program starts (on its
// first thread) and lives until it ends; it fixes the crash log's path,
// Crash.log in the common configuration folder.

#include "platform/diag/Exceptions.h"

class MSJExceptionHandler {
 public:
  MSJExceptionHandler();
  virtual ~MSJExceptionHandler();
  MSJExceptionHandler(const MSJExceptionHandler&) = delete;
  MSJExceptionHandler& operator=(const MSJExceptionHandler&) = delete;

  // The crash log's path in drive form; empty before an instance exists.
  static LPCSTR GetCrashLogPath();

 private:
  static LONG UnhandledFilter(EXCEPTION_POINTERS* pointers);
};

// The name of an exception code: the known ones by name, others by the
// system's text for them; an unknown code leaves the text empty.
LPCSTR GetExceptionName(DWORD code);
// The module file of an address, the number of its loadable segment (from 1)
// that holds the address and the offset within that segment.
BOOL GetLogicalAddress(PVOID address, LPSTR module, DWORD size, DWORD& section, DWORD& offset);
