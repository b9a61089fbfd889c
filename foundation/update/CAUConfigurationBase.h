#pragma once
// The configuration handed to the update component: the program's name and
// file, the version-check address, the installation files, the usage
// statistics files (only with the user's consent), a log whose detail the
// "LogLevel" of "RvAutoUpdate.ini" beside the program sets, and the list of
// items to restart after an update. The log lies in the common
// configuration folder: the program's folder is never written.

#include <memory>
#include <vector>

#include "foundation/update/IUpdateConfiguration.h"
#include "platform/base/CString.h"

namespace platform {
class LogFileStream;
}

class CAUConfigurationBase : public IUpdateConfiguration {
 public:
  // The version-check address until the installation names the maker's
  // service ("UpdateUrl" of "Web"); it resolves nowhere, so no check leaves
  // the machine by accident.
  static constexpr const char* kDefaultUpdateUrl = "https://updates.lumira.invalid/ap/misc_scripts/crm/vcheck.php";

  // `programPath`: the program file in drive form; null for the running
  // program.
  explicit CAUConfigurationBase(LPCSTR programPath = nullptr);
  ~CAUConfigurationBase() override;
  CAUConfigurationBase(const CAUConfigurationBase&) = delete;
  CAUConfigurationBase& operator=(const CAUConfigurationBase&) = delete;

  int IsUpdateCheckEnabled() override;
  LPCSTR GetUpdateUrl() override { return m_updateUrl; }
  void GetApplication(LPCSTR* name, LPCSTR* path) override;
  void GetUsageFiles(LPCSTR* iniPath, LPCSTR* dataPath) override;
  LPCSTR GetInstallConfigPath() override { return m_installConfigPath; }
  LPCSTR GetInstallationIniPath() override { return m_installationIniPath; }
  void Log(LPCSTR text, LPCSTR detail, int level) override;
  void ReportError(LPCSTR text, LPCSTR detail, DWORD code) override;
  void AddRestartItem(LPCSTR text) override;

  const std::vector<CString>& GetRestartList() const { return m_restartList; }
  int GetLogLevel() const { return m_logLevel; }

 protected:
  // The message box of ReportError.
  virtual void ShowMessage(LPCSTR text, UINT type);

  LONG m_storedAnswer = 0;
  CString m_applicationName;
  CString m_programPath;
  std::vector<CString> m_restartList;
  CString m_updateUrl;
  CString m_usageIniPath;
  CString m_usageDataPath;
  CString m_installationIniPath;
  CString m_installConfigPath;
  std::unique_ptr<platform::LogFileStream> m_log;
  int m_logLevel = 0;

 private:
  CString m_emptyText;
};
