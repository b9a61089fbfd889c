#include "platform/diag/SystemInfo.h"

#include <grp.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/WinError.h"

namespace {

std::string DistributionName() {
  for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
      std::string value = line.substr(12);
      if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')) value = value.substr(1, value.size() - 2);
      return value;
    }
  }
  return {};
}

}  // namespace

BOOL GetVersionEx(LPOSVERSIONINFO info) {
  if (!info || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFO)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  utsname names{};
  if (uname(&names) != 0) return FALSE;
  unsigned major = 0, minor = 0, build = 0;
  std::sscanf(names.release, "%u.%u.%u", &major, &minor, &build);
  info->dwMajorVersion = major;
  info->dwMinorVersion = minor;
  info->dwBuildNumber = build;
  info->dwPlatformId = VER_PLATFORM_WIN32_NT;
  std::string name = DistributionName();
  if (name.empty()) name = names.sysname;
  std::snprintf(info->szCSDVersion, sizeof info->szCSDVersion, "%s", name.c_str());
  return TRUE;
}

void GlobalMemoryStatus(MEMORYSTATUS* status) {
  if (!status) return;
  struct sysinfo system {};
  sysinfo(&system);
  const SIZE_T unit = system.mem_unit ? system.mem_unit : 1;
  status->dwLength = sizeof(MEMORYSTATUS);
  status->dwTotalPhys = system.totalram * unit;
  status->dwAvailPhys = (system.freeram + system.bufferram) * unit;
  status->dwTotalPageFile = (system.totalram + system.totalswap) * unit;
  status->dwAvailPageFile = (system.freeram + system.bufferram + system.freeswap) * unit;
  status->dwMemoryLoad =
      status->dwTotalPhys ? static_cast<DWORD>(100 - status->dwAvailPhys * 100 / status->dwTotalPhys) : 0;
  status->dwTotalVirtual = static_cast<SIZE_T>(1) << 47;
  status->dwAvailVirtual = status->dwTotalVirtual;
}

BOOL GetComputerName(LPSTR buffer, LPDWORD size) {
  if (!size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0) return FALSE;
  const DWORD needed = static_cast<DWORD>(std::strlen(name) + 1);
  if (!buffer || *size < needed) {
    *size = needed;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(buffer, name, needed);
  *size = needed - 1;
  return TRUE;
}

namespace platform {

bool IsSuperUser() { return geteuid() == 0; }

bool IsUserInGroup(const char* group) {
  if (!group) return false;
  struct group entry {};
  struct group* found = nullptr;
  std::vector<char> text(16384);
  if (getgrnam_r(group, &entry, text.data(), text.size(), &found) != 0 || !found) return false;
  const gid_t wanted = found->gr_gid;
  if (getegid() == wanted) return true;
  const int count = getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<size_t>(count));
  const int got = getgroups(count, groups.data());
  for (int i = 0; i < got; ++i) {
    if (groups[static_cast<size_t>(i)] == wanted) return true;
  }
  return false;
}

}  // namespace platform
