#pragma once
// What the main window asks of the application object that runs it: the
// start-up splash, the next mode of the mode loop and the values the
// application keeps for the window. The program's entry registers the
// application object's answers; tests register their own.

#include <string>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class IMainWindowHost {
 public:
  virtual ~IMainWindowHost() = default;
  // Announces a start-up step in the splash window while it is shown.
  virtual void SetSplashText(const char* text) = 0;
  virtual void CloseSplash() = 0;
  // The caption of the program's windows.
  virtual CString GetCaption() = 0;
  // The mode the mode loop runs next (0 ends the loop).
  virtual void SetNextMode(int mode) = 0;
  virtual int GetCurrentMode() = 0;
  // Program settings.
  virtual int GetSettingInt(const char* section, const char* key, int defaultValue) = 0;
  virtual void WriteSettingInt(const char* section, const char* key, int value) = 0;
  // Keeps the transport bar's setting ("GUI"/"_TransportBar").
  virtual void SetTransportBarSetting(int value) = 0;
  virtual int GetTransportBarSetting() = 0;
  // A catalogue backup to load before the next window is made (the window
  // then ends its run); a host that cannot load one ignores it.
  virtual void RequestDatabaseRestore(const char*) {}
  // True once after a window run that loaded a backup: the new window checks
  // the loaded copy when it stands.
  virtual bool TakeRestoreFollowUp() { return false; }
  // The program starts again with `argument` (none when empty) once this
  // run has ended; a host that cannot start the program ignores it.
  virtual void RequestRestart(const char*) {}
  // The application's temporary folder (drive form, with its backslash);
  // empty when none is known.
  virtual std::string GetTempFolder() { return std::string(); }
  // The requests of later starts reach the window from its initialisation
  // to its destruction; a host without a single-instance channel ignores
  // them.
  virtual void StartInstanceReceiver() {}
  virtual void StopInstanceReceiver() {}
  // The rendering thread's id for the start-up handshake; 0 without one.
  virtual DWORD GetRenderingThreadId() { return 0; }
};

// Null until registered; not owned.
IMainWindowHost* GetMainWindowHost();
void SetMainWindowHost(IMainWindowHost* host);
