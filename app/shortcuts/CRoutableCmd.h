#pragma once
// A named action that a shortcut can trigger. The shortcut file binds keys to
// it by its name; the default table gives its default key list.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CRoutableCmd {
 public:
  // How the key reached the command.
  enum ExecuteMode : int {
    KeyPressed = 1,
    KeyRepeated = 2,
    RemoteReleased = 4,
    KeyReleased = 8,
  };

  virtual ~CRoutableCmd() = default;
  virtual const char* GetName() const = 0;
  // `window` had the key; the command finds its own target from there.
  virtual void Execute(int mode, HWND window) = 0;
  virtual int GetGroup() const = 0;
  virtual const char* GetDefaultKey() const = 0;
  // True when the command acts for this control id in this window.
  virtual bool Matches(int commandId, HWND window) const = 0;
  // The tooltip text of the control the command stands for.
  virtual bool GetDescription(CString&, int /*commandId*/, HWND /*window*/) const { return false; }
  // The text in the shortcut editor's list and conflict message.
  virtual const char* GetDisplayName() const { return GetName(); }
  // The text in front of " : " in the shortcut editor's status line.
  virtual const char* GetLabel() const { return GetName(); }
  // False while the command's keys must not be shown for this window.
  virtual bool IsAvailable(HWND) const { return true; }
};
