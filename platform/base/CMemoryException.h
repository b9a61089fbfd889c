#pragma once

#include "platform/base/CException.h"

class CMemoryException : public CException {
  DECLARE_DYNAMIC(CMemoryException)

 public:
  using CException::CException;
  BOOL GetErrorMessage(LPTSTR buffer, UINT maxLength, UINT* helpContext = nullptr) const override;
};

[[noreturn]] void AfxThrowMemoryException();
