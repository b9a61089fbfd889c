#pragma once
// What a named thread asks when its code faults.

#include "platform/diag/Exceptions.h"

class CRVExceptionHandler {
 public:
  // EXCEPTION_CONTINUE_SEARCH or EXCEPTION_EXECUTE_HANDLER.
  virtual LONG Filter(DWORD code, EXCEPTION_POINTERS* pointers) = 0;

 protected:
  ~CRVExceptionHandler() = default;
};
