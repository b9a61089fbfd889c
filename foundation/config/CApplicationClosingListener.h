#pragma once
// The one process-wide list of objects to tell when the application closes.
// The notification walks a copy of the list without holding its lock, so a
// listener may remove itself (a singleton deleting itself does); a listener
// removed by an earlier one during the notification is not called.

#include <atomic>

#include "foundation/config/IApplicationClosingListener.h"
#include "foundation/listeners/CListenerAccu.h"

class CApplicationClosingListener : public CListenerAccu<IApplicationClosingListener> {
 public:
  void NotifyClosing();
  bool IsClosing() const { return m_closing.load(); }

 private:
  std::atomic<bool> m_closing{false};
};

// The process-wide listener, made on the first call.
CApplicationClosingListener* GetApplicationClosingListener();
void DestroyApplicationClosingListener();
// Removes a listener from the process-wide listener when one exists; never
// makes a new one.
void LeaveApplicationClosingListener(IApplicationClosingListener* listener);
