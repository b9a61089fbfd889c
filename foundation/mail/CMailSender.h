#pragma once
// A way to deliver one message, with the status of its last attempt.

#include "platform/base/CString.h"

class COutgoingMail;

class CMailSender {
 public:
  virtual ~CMailSender() = default;
  virtual bool SendMessage(COutgoingMail& message) = 0;
  // The status code; its text is copied when `text` is given.
  virtual int GetLastError(CString* text) = 0;
  virtual CString SetError(int code) = 0;
  virtual int GetSenderKind() = 0;

 protected:
  int m_nStatus = 0;
  CString m_strServer;
};
