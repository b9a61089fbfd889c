#pragma once
// Turns the key messages of one dialog into its commands: builds the key code
// of each event, looks it up in the handler's map and runs the command on the
// target window. The map's keys come from "shortcuts.ini" or the defaults.
#include <string>

#include "app/remote/CRemoteControlConsumer.h"
#include "app/shortcuts/CKeyCtrl.h"
#include "app/shortcuts/IKeyCtrl.h"
#include "app/shortcuts/CKeyToCommandMap.h"
#include "platform/base/WinTypes.h"
#include "ui/dialogs/IDialogKeyHandler.h"

class CRV_Menu;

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
  // The keys of one command, as menus and tooltips show them.
  std::string GetKeysText(const CRoutableCmd* command);
  // Gives every item of `menu` whose command has keys the text
  // "<item>\t<keys>" (the keys of several commands joined by " / "); the
  // clipboard items without a command get their usual Ctrl keys.
  void AppendShortcutsToMenu(HMENU menu);
  void AppendShortcutsToMenu(CRV_Menu& menu);
  // The text "<old>\t<keys>" of the item of command `id`; empty when the
  // item keeps its text.
  std::string ShortcutMenuText(UINT id, const std::string& old);
  // The tooltip of a control of the target window: the description of the
  // first command standing for it (unless `helpText` has one already) and
  // the keys of every such command shown there, joined by " / ". False when
  // no command stands for the control or neither text results.
  bool GetControlTooltip(UINT controlId, CString& helpText, CString& shortcutText) override;
  // The same for a control of `window`. A control without a command may
  // still have a text of its own (the handler's control texts).
  bool GetControlTooltip(UINT controlId, CString& helpText, CString& shortcutText, HWND window);

  // The shortcut file: the user's own, else the one beside the program.
  static std::string ShortcutFilePath();
  // The key code of a key event from the current modifier states.
  static DWORD BuildKeyCode(UINT keyFlags);

 protected:
  // The handler's own text for a control (empty for none); true when the
  // control is known to the handler even without a text.
  virtual bool GetControlText(UINT /*controlId*/, CString& /*text*/) { return false; }
  // A key-down that no shortcut takes; true when something else took it.
  virtual bool OnUnhandledKey(UINT /*virtualKey*/, UINT /*repeatCount*/, UINT /*keyFlags*/) { return false; }

 private:
  HWND m_target = nullptr;
};
