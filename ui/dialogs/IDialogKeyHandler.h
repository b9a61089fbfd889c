#pragma once
// What a dialog needs of the keyboard-shortcut handler that serves it. The
// handler itself lives with the shortcut tables higher up; a dialog class
// that is also a handler is found through this interface, and a parent
// dialog lends its handler to the controls and child dialogs inside it.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class IDialogKeyHandler {
 public:
  virtual ~IDialogKeyHandler() = default;

  // The window whose commands the handler runs.
  virtual void SetTargetWindow(HWND window) = 0;
  // Applies "shortcuts.ini" or the defaults; null takes the handler's own name.
  virtual void LoadShortcuts(const char* sectionSuffix) = 0;
  // `keyFlags` is the high word of the key message's lParam; true when a
  // shortcut consumed the key.
  virtual bool OnKeyDown(UINT virtualKey, UINT repeatCount, UINT keyFlags) = 0;
  virtual bool OnKeyUp(UINT virtualKey, UINT repeatCount, UINT keyFlags) = 0;
  // The help text and the shortcuts (joined by " / ") of a control of the
  // target window, for its tooltip; false when the handler knows none.
  virtual bool GetControlTooltip(UINT controlId, CString& helpText, CString& shortcutText) {
    (void)controlId;
    (void)helpText;
    (void)shortcutText;
    return false;
  }
};
