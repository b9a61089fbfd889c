/*
 * Posts a window message for a database event, reading the kind of change from the event's name
 * and ignoring the count.
 */
#include "rvdba/dbview/CWindowEvent.h"

#include "platform/user/User.h"

namespace rvdba {

void CWindowEvent::SetTarget(HWND window, UINT message, LPARAM lParam) {
  window_ = window;
  message_ = message;
  lParam_ = lParam;
}

void CWindowEvent::EventHandler(const std::string& name, int) {
  if (!window_ || !message_) return;
  // A name without these parts, such as EVT_NAKED_NEW_FILE, is posted with 0.
  WPARAM kind = 0;
  if (name.find("_INS_") != std::string::npos) kind = 1;
  else if (name.find("_UPD_") != std::string::npos) kind = 2;
  else if (name.find("_DEL_") != std::string::npos) kind = 4;
  PostMessage(window_, message_, kind, lParam_);
}

}  // namespace rvdba
