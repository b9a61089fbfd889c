#pragma once
// What the separately delivered update component receives: everything it
// needs to know about the installation, and where it reports log entries
// and errors. Texts given out are borrowed and valid while the object
// lives. The slot order is the component's binary interface.

#include "platform/base/WinTypes.h"

class IUpdateConfiguration {
 public:
  virtual ~IUpdateConfiguration() = default;
  virtual int IsUpdateCheckEnabled() { return 0; }
  virtual LPCSTR GetUpdateUrl() = 0;
  virtual void GetApplication(LPCSTR* name, LPCSTR* path) = 0;
  // Empty texts unless the user agreed to share usage statistics.
  virtual void GetUsageFiles(LPCSTR* iniPath, LPCSTR* dataPath) = 0;
  virtual LPCSTR GetInstallConfigPath() = 0;
  virtual LPCSTR GetInstallationIniPath() = 0;
  virtual void Log(LPCSTR /*text*/, LPCSTR /*detail*/, int /*level*/) {}
  virtual void ReportError(LPCSTR /*text*/, LPCSTR /*detail*/, DWORD /*code*/) {}
  virtual void AddRestartItem(LPCSTR text) = 0;
  virtual void Reserved1(void* /*unused*/) {}
  virtual void Reserved2(void* /*unused*/) {}
};

// The component's entry point, "DoAutoUpdate".
using DoAutoUpdateFunction = BOOL (*)(IUpdateConfiguration* configuration);
