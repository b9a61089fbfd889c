#pragma once
// A context filter of a shortcut: tells for which control of which dialog a
// command stands, and gives that control's description.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class IKeyCtrl {
 public:
  virtual ~IKeyCtrl() = default;
  virtual bool GetDescription(CString& text, HWND window) const = 0;
  virtual bool Matches(int commandId, HWND window) const = 0;
  virtual bool IsAvailable(HWND window) const = 0;
};
