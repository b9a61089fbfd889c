#pragma once
// Turns the key messages of one dialog into its commands: builds the key code
// of each event, looks it up in the handler's map and runs the command on the
// target window. The map's keys come from "shortcuts.ini" or the defaults.
#include <string>

#include "app/remote/CRemoteControlConsumer.h"
#include "app/shortcuts/CKeyCtrl.h"
#include "app/shortcuts/IKeyCtrl.h"
#include "mainwnd/keys/CKeyToCommandMap.h"
#include "platform/base/WinTypes.h"
#include "ui/dialogs/IDialogKeyHandler.h"

class CKeyboardHandlerBase : public CRemoteControlConsumer, public IDialogKeyHandler {
 public:
  // The context filters of the commands.
  using ICtrl = IKeyCtrl;
  using CCtrl = CKeyCtrl;

  // Each handler receives the remote-control and media keys.
  CKeyboardHandlerBase();
  ~CKeyboardHandlerBase() override;
  CKeyboardHandlerBase(const CKeyboardHandlerBase&) = delete;
  CKeyboardHandlerBase& operator=(const CKeyboardHandlerBase&) = delete;

  virtual CKeyToCommandMap& GetKeyToCommandMap() = 0;
  // The section suffix used when LoadShortcuts is given none.
  virtual const char* GetHandlerName() const = 0;

  // The window that runs the commands; none until the shortcuts are set up.
  void SetTargetWindow(HWND window) override { m_target = window; }
  HWND GetTargetWindow() const { return m_target; }

  // `keyFlags` is the high word of the key message's lParam.
  bool OnKeyDown(UINT virtualKey, UINT repeatCount, UINT keyFlags) override;
  bool OnKeyUp(UINT virtualKey, UINT repeatCount, UINT keyFlags) override;
  // state 0 press, -1 release, any other value repeat.
  void OnRemoteKey(int keyNumber, int state) override;

  // Applies the shortcut file, or the default keys when it binds none.
  void LoadShortcuts(const char* sectionSuffix) override;
  // The keys of the command that acts for a control, for its tooltip.
  std::string GetKeysTextOf(int controlId, HWND window);
  // The tooltip of a control of the target window: the description of the
  // first command standing for it (unless `helpText` has one already) and
  // the keys of every such command shown there, joined by " / ". False when
  // no command stands for the control or neither text results.
  bool GetControlTooltip(UINT controlId, CString& helpText, CString& shortcutText) override;

  // The shortcut file: the user's own, else the one beside the program.
  static std::string ShortcutFilePath();
  // The key code of a key event from the current modifier states.
  static DWORD BuildKeyCode(UINT keyFlags);

 protected:
  // A key-down that no shortcut takes; true when something else took it.
  virtual bool OnUnhandledKey(UINT /*virtualKey*/, UINT /*repeatCount*/, UINT /*keyFlags*/) { return false; }

 private:
  HWND m_target = nullptr;
};
