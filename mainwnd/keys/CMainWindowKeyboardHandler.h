#pragma once
// The main window's keyboard handler: the "Global" section of the shortcut
// file over the main window's command table, which is built once while
// static objects are initialised. The main window passes every message of
// its thread here before dispatching it.
#include <functional>
#include <string>

#include "app/shortcuts/CKeyboardHandlerBase.h"

struct MSG;
class IMenuKeyTarget;

class CMainWindowKeyboardHandler : public CKeyboardHandlerBase {
 public:
  static constexpr char kHandlerName[] = "Global";

  CKeyToCommandMap& GetKeyToCommandMap() override { return GetMainWindowKeyMap(); }
  const char* GetHandlerName() const override { return kHandlerName; }

  // The shared map of every main-window handler.
  static CKeyToCommandMap& GetMainWindowKeyMap();

  // Loads the "Global" shortcuts and makes `mainWindow` run the commands.
  void InitShortcuts(HWND mainWindow);
  // The menu bar, which takes the keys no shortcut binds; null for none.
  void SetUnhandledKeyTarget(IMenuKeyTarget* target) { m_unhandled = target; }
  // The place a step back (or forward) in the browse history reaches, for
  // the tips of the history buttons; empty when there is none.
  using HistoryName = std::function<std::string(bool back)>;
  void SetHistoryName(HistoryName name) { m_historyName = std::move(name); }

  // Key messages go to the shortcuts and are consumed whenever the target
  // window is enabled; media keys (WM_APPCOMMAND) go to the remote-key
  // consumers. True when the message must not be dispatched.
  bool PreTranslateMessage(const MSG& message);

 protected:
  bool OnUnhandledKey(UINT virtualKey, UINT repeatCount, UINT keyFlags) override;
  // The main window's own control texts ("%s" is the album folder's name).
  bool GetControlText(UINT controlId, CString& text) override;

 private:
  IMenuKeyTarget* m_unhandled = nullptr;
  HistoryName m_historyName;
};
