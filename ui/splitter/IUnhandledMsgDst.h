#pragma once
// Where the splitter's windows send the messages that none of them handles:
// the owner of a splitter inside a dialog uses it to pass keys and commands
// on to the dialog.

#include "platform/base/WinTypes.h"

class IUnhandledMsgDst {
 public:
  virtual ~IUnhandledMsgDst() = default;
  // True when the message was handled and `result` set.
  virtual bool OnUnhandledMessage(HWND window, LRESULT& result, UINT message, WPARAM wParam, LPARAM lParam) = 0;
};
