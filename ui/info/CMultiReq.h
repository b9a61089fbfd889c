#pragma once
// The memory of one batch operation: which questions were asked and which
// messages were shown, with the answer given, so that a batch asks or tells
// each of them once. Kept on the stack of the batch; a message text set by
// the batch is shown when the batch ends.

#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "platform/user/UserTypes.h"

class CMultiReq {
 public:
  struct CRequestID {
    int id;
    int value;
  };

  CMultiReq() = default;
  ~CMultiReq();
  CMultiReq(const CMultiReq&) = delete;
  CMultiReq& operator=(const CMultiReq&) = delete;

  void AddRequest(int id, int value);
  // The value of the first entry with `id`; `value` may be null.
  bool FindRequest(int id, int* value) const;

  CString m_message;
  UINT m_messageType = MB_ICONINFORMATION;

 private:
  std::vector<CRequestID> m_requests;
};
