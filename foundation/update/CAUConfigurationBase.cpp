/*
 * Gathers the file paths and settings of the update code and reports its progress and errors. The
 * constructor derives the paths from the program's path and the configuration manager, and opens
 * the log when the settings ask for it. The getters then hand out pointers into these stored
 * strings. Log filters by level, ReportError writes regardless of it, and both skip a log that was
 * not opened.
 */
#include "foundation/update/CAUConfigurationBase.h"

#include <string>

#include "foundation/config/CConfigurationManager.h"
#include "foundation/config/IApplicationObject.h"
#include "foundation/update/IAutoUpdateHost.h"
#include "foundation/usage/UsageSharing.h"
#include "platform/base/Printf.h"
#include "platform/files/LogFileStream.h"
#include "platform/kernel/Modules.h"
#include "platform/kernel/Time.h"
#include "platform/registry/Profile.h"
#include "platform/user/User.h"

namespace {

// Keeps the trailing backslash so that a file name can be appended: "C:\App\run.exe" gives
// "C:\App\". A path without a backslash gives an empty string, and the names then stay relative.
CString AUConfigurationBaseFolderOf(const CString& path) {
  const int slash = path.ReverseFind('\\');
  return slash < 0 ? CString() : path.Left(slash + 1);
}

std::string LocalTimeText() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return printf_format::Format("%04d-%02d-%02d %02d:%02d:%02d", now.wYear, now.wMonth, now.wDay, now.wHour,
                               now.wMinute, now.wSecond);
}

}  // namespace

// Null when there is no application object or it does not implement the interface.
IAutoUpdateHost* GetAutoUpdateHost() { return dynamic_cast<IAutoUpdateHost*>(GetApplicationObject()); }

CAUConfigurationBase::CAUConfigurationBase(LPCSTR programPath)
    : m_applicationName("TavikApp"), m_updateUrl(kDefaultUpdateUrl) {
  char program[MAX_PATH] = {};
  if (!programPath) GetModuleFileName(nullptr, program, MAX_PATH);
  m_programPath = programPath ? programPath : program;
  const CString folder = AUConfigurationBaseFolderOf(m_programPath);
  CConfigurationManager* manager = GetConfigurationManager();
  if (manager) {
    RvOSAL::RvPath path;
    m_usageIniPath = manager->GetCommonFilePath(path, "crm.ini", CConfigurationManager::kItemNothing)
                         .GetFullPathString();
    m_usageDataPath = manager->GetCommonFilePath(path, "crm.dat", CConfigurationManager::kItemNothing)
                          .GetFullPathString();
  }
  m_installationIniPath = folder + "Installation.ini";
  m_installConfigPath = folder + "Install.cfg";
  const CString settings = folder + "RvAutoUpdate.ini";
  // A missing file or key gives 0, which keeps the log closed.
  m_logLevel = static_cast<int>(GetPrivateProfileInt("Log", "LogLevel", 0, settings));
  if (m_logLevel > 0 && manager) {
    std::string common = manager->GetCommonFolder().GetFullPathString().GetString();
    while (!common.empty() && common.back() == '\\') common.pop_back();
    if (!common.empty()) {
      m_log = std::make_unique<platform::LogFileStream>(common + "\\RvAutoUpdate.log", true);
      // Log and ReportError test the pointer alone, so a stream that failed to open must not stay.
      if (!m_log->IsOpen()) m_log.reset();
    }
  }
}

CAUConfigurationBase::~CAUConfigurationBase() = default;

int CAUConfigurationBase::IsUpdateCheckEnabled() {
  IAutoUpdateHost* host = GetAutoUpdateHost();
  // The stored answer counts only when the host reports an online album start; otherwise, also
  // without a host, the check is on.
  return host && host->IsOnlineAlbumStart() ? m_storedAnswer : 1;
}

// The pointers stay valid while this object lives and its strings are unchanged; either argument
// may be null.
void CAUConfigurationBase::GetApplication(LPCSTR* name, LPCSTR* path) {
  if (name) *name = m_applicationName;
  if (path) *path = m_programPath;
}

void CAUConfigurationBase::GetUsageFiles(LPCSTR* iniPath, LPCSTR* dataPath) {
  // Asked anew on each call; without permission both paths are the empty text, not null.
  const bool allowed = IsUsageSharingAllowed();
  if (iniPath) *iniPath = allowed ? static_cast<LPCSTR>(m_usageIniPath) : static_cast<LPCSTR>(m_emptyText);
  if (dataPath) *dataPath = allowed ? static_cast<LPCSTR>(m_usageDataPath) : static_cast<LPCSTR>(m_emptyText);
}

void CAUConfigurationBase::Log(LPCSTR text, LPCSTR detail, int level) {
  // With m_logLevel 1, a text of level 1 is written and one of level 2 is dropped.
  if (!m_log || level > m_logLevel) return;
  *m_log << LocalTimeText() << "\tLog " << level << " \n\t[" << (text ? text : "") << "]\n\t"
         << (detail ? detail : "") << "\n\n";
  m_log->flush();
}

void CAUConfigurationBase::ReportError(LPCSTR text, LPCSTR detail, DWORD code) {
  const char* safeText = text ? text : "";
  const char* safeDetail = detail ? detail : "";
  if (m_log) {
    *m_log << LocalTimeText() << "Error [" << safeText << "]\n\t" << safeDetail << "\n\t{" << code << "}\n\n";
    m_log->flush();
  }
  // A text that contains "RvAutoUpdate" shows its detail alone as information; others become an
  // error box, where code 5 reads (00000005).
  if (std::string(safeText).find("RvAutoUpdate") != std::string::npos)
    ShowMessage(safeDetail, MB_OK | MB_ICONINFORMATION);
  else
    ShowMessage(printf_format::Format("An error occured while %s:\n %s (%08x)", safeText, safeDetail, code).c_str(),
                MB_OK | MB_ICONERROR);
}

void CAUConfigurationBase::AddRestartItem(LPCSTR text) { m_restartList.emplace_back(text ? text : ""); }

void CAUConfigurationBase::ShowMessage(LPCSTR text, UINT type) { MessageBox(nullptr, text, m_applicationName, type); }
