#pragma once
// Turns database events into a window message: wParam 1 for an insert, 2 for
// an update, 4 for a delete event, lParam as set by the watcher. The message
// is posted, so the window's thread handles it in its own loop.

#include <string>

#include "platform/base/WinTypes.h"
#include "rvdba/mapping/CDBEvent.h"

namespace rvdba {

class CWindowEvent : public CDBEvent {
 public:
  void EventHandler(const std::string& name, int count) override;
  // A null window or a message of 0 posts nothing.
  void SetTarget(HWND window, UINT message, LPARAM lParam);

 private:
  HWND window_ = nullptr;
  UINT message_ = 0;
  LPARAM lParam_ = 0;
};

}  // namespace rvdba
