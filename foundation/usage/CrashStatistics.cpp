#include "foundation/usage/CrashStatistics.h"

#include <string>

#include "foundation/config/CConfigurationManager.h"
#include "foundation/crash/CrashReport.h"
#include "foundation/usage/CCRMDataManager.h"
#include "platform/base/Printf.h"
#include "platform/files/FileApi.h"

namespace {

constexpr const char* kSection = "CrashGuard";
constexpr const char* kCountedKey = "CountedReport";

}  // namespace

bool CountNewCrashReport() {
  CConfigurationManager* manager = GetConfigurationManager();
  if (!manager) return false;
  std::string folder = manager->GetCommonFolder().GetFullPathString().GetString();
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  if (folder.empty()) return false;
  const std::string log = folder + "\\Crash.log";
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesEx(log.c_str(), GetFileExInfoStandard, &data) || (!data.nFileSizeLow && !data.nFileSizeHigh))
    return false;
  // A report is appended to the log: a log of another size or content
  // holds a report not counted yet.
  const unsigned long long size = (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  const std::string mark = printf_format::Format("%llu-%08x", size, FileChecksum(log.c_str()));
  CRVIniFile settings;
  manager->GetProgramSettings(settings);
  if (settings.GetString(kSection, kCountedKey, "") == mark.c_str()) return false;
  settings.WriteString(kSection, kCountedKey, mark.c_str());

  CCRMDataManager* statistics = CCRMDataManager::GetInstance();
  if (!statistics->IsSessionOpen()) statistics->StartSession();
  ++statistics->GetData().m_crashGuard;
  statistics->GetData().m_crashGuard.Flush();
  // The program runs on: crm.ini stays, so that counters flushed later
  // land beside the statistics instead of starting a file that would be
  // packed over them.
  statistics->WriteStatistics(false);
  return true;
}
