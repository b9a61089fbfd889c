#include "rvdba/server/CFirebirdRoot.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>

#include "platform/files/PathConversion.h"
#include "platform/files/ReplaceFile.h"
#include "platform/files/SpecialFolders.h"
#include "platform/kernel/Environment.h"
#include "platform/registry/RegistryApi.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/server/RVDBRegistry.h"

namespace rvdba {

namespace fs = std::filesystem;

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

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaced as a whole, so that a second process never reads half a file.
bool WriteReplacing(const fs::path& file, const std::string& content) {
  if (fs::exists(file) && ReadFile(file) == content) return true;
  return platform::ReplaceFileContents(file.string(), content);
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
      platform::ToLinuxPath(instance, linuxPath) && fs::is_directory(fs::path(linuxPath) / "plugins"))
    return linuxPath;
  for (const char* candidate : kPackageCandidates)
    if (fs::is_directory(fs::path(candidate) / "plugins")) return candidate;
  return {};
}

bool CFirebirdRoot::MakeRoot(const std::string& root, const std::string& package) {
  std::error_code error;
  fs::create_directories(root, error);
  if (error) return false;
  for (const char* name : kLinked) {
    const fs::path target = fs::path(package) / name;
    const fs::path link = fs::path(root) / name;
    if (!fs::exists(target)) continue;
    if (fs::is_symlink(link) && fs::read_symlink(link, error) == target) continue;
    // Made under a name of its own and renamed over an outdated link.
    const fs::path temp = link.string() + "." + std::to_string(std::random_device()()) + ".tmp";
    fs::create_symlink(target, temp, error);
    if (!error) fs::rename(temp, link, error);
    if (error) {
      fs::remove(temp, error);
      return false;
    }
  }
  return WriteReplacing(fs::path(root) / "firebird.conf", kConf);
}

void CFirebirdRoot::Prepare() {
  static std::once_flag once;
  std::call_once(once, [] {
    const std::string base = LocalDataFolder();
    bool set = true;
    if (GetEnvironmentVariable("FIREBIRD_LOCK", nullptr, 0) == 0) {
      const std::string lock = base + "/lock";
      std::error_code error;
      fs::create_directories(lock, error);
      if (!error) set = platform::SetEnvironmentBeforeThreads("FIREBIRD_LOCK", lock.c_str(), false);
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
