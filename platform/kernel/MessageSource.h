#pragma once
// A producer of messages that are made when they are retrieved rather than
// posted: timers (WM_TIMER) and painting (WM_PAINT) of the window system.
// Sources are asked after the posted messages, in the order they were added.

#include "platform/base/WinTypes.h"
#include "platform/kernel/Messages.h"

namespace platform {

class MessageSource {
 public:
  virtual ~MessageSource() = default;
  // The QS_ bits of the messages this source makes (QS_TIMER, QS_PAINT).
  virtual UINT StatusBits() const = 0;
  // Milliseconds until a message that passes the filter is ready (0 when
  // one is ready now), INFINITE when none is expected. A filter of
  // (nullptr, 0, 0) passes everything. Called with WaitableObject::StateLock
  // held: must not block or call into the queue.
  virtual DWORD MillisecondsUntilReady(HWND window, UINT filterMin, UINT filterMax) = 0;
  // On the queue's thread, with no lock held: fills `message` with the next
  // ready message passing the filter; `remove` consumes it.
  virtual bool Generate(MSG& message, HWND window, UINT filterMin, UINT filterMax, bool remove) = 0;
};

}  // namespace platform
