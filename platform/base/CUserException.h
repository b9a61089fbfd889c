#pragma once

#include "platform/base/CException.h"

// The user was told what went wrong (a message box); the operation stops
// without further reporting.
class CUserException : public CException {
  DECLARE_DYNAMIC(CUserException)

 public:
  using CException::CException;
};

[[noreturn]] void AfxThrowUserException();
