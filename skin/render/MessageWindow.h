#pragma once
// A hidden message-only window: never shown, never enumerated, it only
// receives what is posted or sent to it. Its owners add the handling.

#include "platform/mfc/CWnd.h"

namespace rvlibs {

class MessageWindow : public CWnd {
 public:
  // Creates the window at once; a failure leaves the object without one.
  MessageWindow();
  ~MessageWindow() override;
};

}  // namespace rvlibs
