#pragma once

#include "platform/base/CException.h"

// A system resource (a kernel object, a handle) could not be had.
class CResourceException : public CException {
  DECLARE_DYNAMIC(CResourceException)

 public:
  using CException::CException;
  BOOL GetErrorMessage(LPTSTR buffer, UINT maxLength, UINT* helpContext = nullptr) const override;
};

[[noreturn]] void AfxThrowResourceException();
