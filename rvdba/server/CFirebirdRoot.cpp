#include "rvdba/server/CFirebirdRoot.h"

#include <mutex>

#include "foundation/ini/CRVIniFileIO.h"
#include "platform/base/WinError.h"
#include "platform/files/FileApi.h"
#include "platform/files/FileSecurity.h"
#include "platform/files/PathConversion.h"
#include "platform/files/ReplaceFile.h"
#include "platform/files/SpecialFolders.h"
#include "platform/kernel/Environment.h"
#include "platform/registry/RegistryApi.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/server/RVDBRegistry.h"

namespace rvdba {

namespace {

const char* const kPackageCandidates[] = {
    "/usr/lib/x86_64-linux-gnu/firebird/3.0", "/usr/lib/aarch64-linux-gnu/firebird/3.0",
    "/usr/lib/i386-linux-gnu/firebird/3.0",   "/usr/lib/arm-linux-gnueabihf/firebird/3.0",
    "/usr/lib/firebird/3.0",                  "/opt/firebird",
};

const char* const kLinked[] = {"plugins", "intl", "firebird.msg", "plugins.conf", "UDF"};

constexpr const char* kConf =
    "# Made by the program: several processes of this user share a database file.\n"
    "ServerMode = SuperClassic\n"
    "UdfAccess = None\n";

bool Exists(const std::string& linuxPath) {
  return GetFileAttributes(platform::ToDrivePath(linuxPath).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool FirebirdRootIsFolder(const std::string& linuxPath) {
  const DWORD attributes = GetFileAttributes(platform::ToDrivePath(linuxPath).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Replaced as a whole, so that a second process never reads half a file.
bool WriteReplacing(const std::string& linuxPath, const std::string& content) {
  std::string old;
  const std::string path = platform::ToDrivePath(linuxPath);
  if (CRVIniFileIO::FileExists(path.c_str()) && CRVIniFileIO::ReadFile(path.c_str(), old) == ERROR_SUCCESS &&
      old == content)
    return true;
  return platform::ReplaceFileContents(linuxPath, content);
}

std::string LocalDataFolder() {
  std::string folder = platform::SpecialLinuxFolder(CSIDL_LOCAL_APPDATA);
  if (folder.empty()) folder = platform::TemporaryLinuxFolder();
  return folder + "/lumira/firebird";
}

}  // namespace

std::string CFirebirdRoot::PackageFolder() {
  std::string instance;
  std::string linuxPath;
  if (RegQueryStringDB("DefaultInstance", instance, HKEY_LOCAL_MACHINE, 260, kDBInstanceKey) &&
      platform::ToLinuxPath(instance, linuxPath) && FirebirdRootIsFolder(linuxPath + "/plugins"))
    return linuxPath;
  for (const char* candidate : kPackageCandidates)
    if (FirebirdRootIsFolder(std::string(candidate) + "/plugins")) return candidate;
  return {};
}

bool CFirebirdRoot::MakeRoot(const std::string& root, const std::string& package) {
  if (!platform::CreateFolderTree(platform::ToDrivePath(root))) return false;
  for (const char* name : kLinked) {
    const std::string target = package + "/" + name;
    if (!Exists(target)) continue;
    if (!platform::PointLinkAt(platform::ToDrivePath(root + "/" + name), platform::ToDrivePath(target))) return false;
  }
  return WriteReplacing(root + "/firebird.conf", kConf);
}

void CFirebirdRoot::Prepare() {
  static std::once_flag once;
  std::call_once(once, [] {
    const std::string base = LocalDataFolder();
    bool set = true;
    if (GetEnvironmentVariable("FIREBIRD_LOCK", nullptr, 0) == 0) {
      const std::string lock = base + "/lock";
      if (platform::CreateFolderTree(platform::ToDrivePath(lock))) set = platform::SetEnvironmentBeforeThreads("FIREBIRD_LOCK", lock.c_str(), false);
    }
    if (GetEnvironmentVariable("FIREBIRD", nullptr, 0) == 0) {
      const std::string package = PackageFolder();
      const std::string root = base + "/root";
      if (!package.empty() && MakeRoot(root, package))
        set = platform::SetEnvironmentBeforeThreads("FIREBIRD", root.c_str(), false) && set;
      else
        CRVDBTrace::Write(1, "", "CFirebirdRoot::Prepare : no private Firebird root, one process per database");
    }
    if (!set)
      CRVDBTrace::Write(1, "",
                        "CFirebirdRoot::Prepare : called after other threads started, the engine keeps its defaults");
  });
}

}  // namespace rvdba
