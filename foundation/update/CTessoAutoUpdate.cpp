#include "foundation/update/CTessoAutoUpdate.h"

#include "foundation/update/IAutoUpdateHost.h"
#include "platform/base/WinError.h"
#include "platform/kernel/Modules.h"
#include "platform/registry/Profile.h"

CTessoAutoUpdate::CTessoAutoUpdate(LPCSTR programPath) : CAUConfigurationBase(programPath) {
  IAutoUpdateHost* host = GetAutoUpdateHost();
  if (!host) return;
  m_installConfigPath = host->GetInstallBaseFilePath();
  m_installationIniPath = host->GetInstallOverlayFilePath();
  m_applicationName = host->GetInstallSetting("Web", "ProgName", "TessoApp");
  m_updateUrl = host->GetInstallSetting("Web", "UpdateUrl", kDefaultUpdateUrl);
}

CTessoAutoUpdate::~CTessoAutoUpdate() {
  // The component may have written the user's mail address into the
  // installation file; the settings keep it.
  char email[1025] = {};
  GetPrivateProfileString("WEB", "Email", "", email, sizeof email, m_installationIniPath);
  IAutoUpdateHost* host = GetAutoUpdateHost();
  if (email[0] && host) host->WriteInstallSetting("WEB", "Email", email);
}

bool RunAutoUpdate(IUpdateConfiguration* configuration, LPCSTR name) {
  if (!configuration || !name) return false;
  HMODULE library = LoadLibrary(name);
  if (!library) {
    configuration->ReportError("Load RvAutoUpdate.Dll", "Could not locate RvAutoUpdate.dll", GetLastError());
    return false;
  }
  bool result = false;
  if (auto entry = reinterpret_cast<DoAutoUpdateFunction>(GetProcAddress(library, "DoAutoUpdate")))
    result = entry(configuration) != FALSE;
  FreeLibrary(library);
  return result;
}
