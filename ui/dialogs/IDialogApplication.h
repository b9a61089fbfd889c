#pragma once
// What the program's dialogs and information boxes need of the application
// object, which lives higher up and registers itself here at start. Until
// it does, dialogs have no skin folder, no help and no product name, and
// boxes fall back to the platform's message box.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class ICRMHelp;

// Dialogs' help topics lie above this: the topic of a dialog is its id plus it.
constexpr UINT kDialogHelpTopicBase = 0x20000;

class IDialogApplication {
 public:
  virtual ~IDialogApplication() = default;
  // The current skin's folder with its trailing separator; empty while no
  // skin is loaded.
  virtual CString GetSkinFolderPath() = 0;
  virtual CString GetProductName() = 0;
  // Opens the help at `topic` and counts the use under the caller's name.
  virtual void ShowHelp(const ICRMHelp* caller, UINT topic) = 0;
  // Closes the start-up splash window when it is shown.
  virtual void CloseSplash() = 0;
  // True while the application runs its start-up and main window.
  virtual bool IsRunning() = 0;
  // The program's version text ("1.0.0.466"); empty when unknown.
  virtual CString GetVersionText() { return CString(); }
  // The default skin beside the program, ending in a backslash.
  virtual CString GetDefaultSkinFolderPath() { return CString(); }
  // The user settings of the application; the default while none are open.
  virtual int GetAppSettingInt(LPCSTR /*section*/, LPCSTR /*key*/, int defaultValue) { return defaultValue; }
  virtual CString GetAppSettingString(LPCSTR /*section*/, LPCSTR /*key*/, LPCSTR defaultValue) {
    return defaultValue ? defaultValue : "";
  }
  virtual BOOL WriteAppSettingInt(LPCSTR /*section*/, LPCSTR /*key*/, int /*value*/) { return FALSE; }
};

// Null until the application registers.
IDialogApplication* GetDialogApplication();
// Registers (or, with null, withdraws) the application; not owned.
void SetDialogApplication(IDialogApplication* application);
