#pragma once
// The one wait loop behind WaitForSingleObject, WaitForMultipleObjects and
// MsgWaitForMultipleObjectsEx.

#include "platform/base/WinTypes.h"

namespace platform {

// Something besides the objects that may end a wait (the thread's message
// queue). Both operations are called with WaitableObject::StateLock held.
class WaitInput {
 public:
  virtual ~WaitInput() = default;
  virtual bool Ready() = 0;
  // How long the wait may sleep before Ready must be asked again even without
  // a wake-up (a timer coming due); INFINITE when only wake-ups matter.
  virtual DWORD SleepLimit() = 0;
};

class WaitEngine {
 public:
  // Returns WAIT_OBJECT_0 + i, WAIT_ABANDONED_0 + i, WAIT_OBJECT_0 + count
  // when `input` became ready, WAIT_TIMEOUT or WAIT_FAILED (last error set).
  static DWORD Wait(DWORD count, const HANDLE* handles, bool waitAll, DWORD milliseconds, WaitInput* input);
};

}  // namespace platform
