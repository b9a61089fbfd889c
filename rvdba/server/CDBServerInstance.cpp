#include "rvdba/server/CDBServerInstance.h"

#include <cstring>
#include <sstream>

#include "foundation/ini/CRVIniFileIO.h"
#include "platform/base/WinError.h"
#include "platform/files/PathConversion.h"
#include "platform/net/CSocket.h"
#include "platform/registry/RegistryApi.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/server/RVDBRegistry.h"

namespace rvdba {

namespace {

constexpr const char* kLoopbackName = "localhost";
constexpr DWORD kProbeTimeoutMs = 300;

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

bool CDBServerInstance::Folder(std::string& folder, uint32_t& readResult) {
  char buffer[261] = {};
  DWORD size = 260;
  readResult = RegQueryValueDB("DefaultInstance", buffer, &size, kDBInstanceKey, HKEY_LOCAL_MACHINE);
  if (readResult != RVDB_OK) return false;
  folder.assign(buffer, strnlen(buffer, sizeof buffer - 1));
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  return true;
}

std::string CDBServerInstance::FolderOrDefault() {
  std::string folder;
  uint32_t ignored = 0;
  return Folder(folder, ignored) ? folder : std::string(kDefaultFolder);
}

int CDBServerInstance::Port(const std::string& folder) {
  std::string linuxFolder;
  if (!platform::ToLinuxPath(folder, linuxFolder)) return kDefaultPort;
  std::string text;
  const std::string confPath = platform::ToDrivePath(linuxFolder + "/firebird.conf");
  if (!CRVIniFileIO::FileExists(confPath.c_str()) || CRVIniFileIO::ReadFile(confPath.c_str(), text) != ERROR_SUCCESS)
    return kDefaultPort;
  std::istringstream conf(text);
  std::string line;
  while (std::getline(conf, line)) {
    line = Trim(line.substr(0, line.find('#')));
    const size_t equals = line.find('=');
    if (equals == std::string::npos || Trim(line.substr(0, equals)) != "RemoteServicePort") continue;
    std::istringstream value(Trim(line.substr(equals + 1)));
    int port = 0;
    if (value >> port && port > 0 && port < 65536) return port;
  }
  return kDefaultPort;
}

std::string CDBServerInstance::BackgroundProgramMutex(const std::string& databaseFolder) {
  std::string folder = databaseFolder;
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  return folder.empty() ? kBackgroundProgramMutex : std::string(kBackgroundProgramMutex) + "\\" + folder;
}

std::string CDBServerInstance::LoopbackHost() {
  const int port = Port(FolderOrDefault());
  return port == kDefaultPort ? kLoopbackName : std::string(kLoopbackName) + "/" + std::to_string(port);
}

bool CDBServerInstance::ServerRuns() {
  CSocket probe;
  if (!probe.Create()) return false;
  probe.SetTimeout(kProbeTimeoutMs);
  return probe.Connect("127.0.0.1", static_cast<UINT>(Port(FolderOrDefault()))) != FALSE;
}

}  // namespace rvdba
