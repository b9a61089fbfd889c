#pragma once
// The class library's exceptions are thrown as heap pointers
// (`throw new CFileException(...)`) and caught as `CException*`; the handler
// calls Delete(), which frees the exception only when it was made on the heap
// to be thrown (an exception on the stack is left alone).

#include "platform/base/CObject.h"

class CException : public CObject {
  DECLARE_DYNAMIC(CException)

 public:
  // `autoDelete` FALSE for exceptions that live on the stack or in static storage.
  explicit CException(BOOL autoDelete = TRUE) : m_bAutoDelete(autoDelete) {}

  // Copies the message into `buffer` (cut to `maxLength` - 1 bytes on a
  // character boundary); FALSE with an empty buffer when there is none.
  virtual BOOL GetErrorMessage(LPTSTR buffer, UINT maxLength, UINT* helpContext = nullptr) const;
  void Delete();

 protected:
  // Helper for subclasses: copies `message` the way GetErrorMessage promises.
  static BOOL CopyMessage(LPCTSTR message, LPTSTR buffer, UINT maxLength, UINT* helpContext);

 private:
  BOOL m_bAutoDelete;
};
