#include "platform/diag/MachineInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "platform/base/CRT.h"
#include "platform/base/SmallFile.h"

namespace {

// The files read here are the kernel's and the distribution's; a bound keeps
// a strange one from filling memory.
constexpr size_t kMaxFileBytes = 1 << 20;

std::string Unquote(std::string value) {
  while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return value;
}

}  // namespace

void GetSystemInfo(LPSYSTEM_INFO info) {
  if (!info) return;
  *info = SYSTEM_INFO{};
  utsname name{};
  info->wProcessorArchitecture =
      uname(&name) == 0 ? platform::ArchitectureOfMachine(name.machine) : PROCESSOR_ARCHITECTURE_UNKNOWN;
  const long pageSize = sysconf(_SC_PAGESIZE);
  info->dwPageSize = pageSize > 0 ? static_cast<DWORD>(pageSize) : 4096;
  const long processors = sysconf(_SC_NPROCESSORS_ONLN);
  info->dwNumberOfProcessors = processors > 0 ? static_cast<DWORD>(processors) : 1;
}

namespace platform {

WORD ArchitectureOfMachine(const std::string& machine) {
  if (machine == "x86_64" || machine == "amd64") return PROCESSOR_ARCHITECTURE_AMD64;
  if (machine.size() == 4 && machine[0] == 'i' && machine.substr(2) == "86") return PROCESSOR_ARCHITECTURE_INTEL;
  if (machine == "aarch64" || machine == "arm64") return PROCESSOR_ARCHITECTURE_ARM64;
  if (machine.rfind("arm", 0) == 0) return PROCESSOR_ARCHITECTURE_ARM;
  return PROCESSOR_ARCHITECTURE_UNKNOWN;
}

bool ParseCpuInfoMHz(const std::string& text, DWORD& mhz) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("cpu MHz", 0) != 0) continue;
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    char* end = nullptr;
    const double value = _strtod_c(line.c_str() + colon + 1, &end);  // a decimal point whatever the locale
    if (end == line.c_str() + colon + 1 || !(value > 0.0) || value > 1e6) continue;
    mhz = static_cast<DWORD>(value + 0.5);
    return true;
  }
  return false;
}

DWORD ProcessorMHz() {
  std::string text;
  DWORD mhz = 0;
  if (ReadSmallFile("/proc/cpuinfo", text, kMaxFileBytes) && ParseCpuInfoMHz(text, mhz)) return mhz;
  return 0;
}

bool ParseProcStat(const std::string& text, ProcessorTimes& times) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("cpu ", 0) != 0) continue;
    std::istringstream fields(line.substr(4));
    // user nice system idle iowait irq softirq steal (guest times are
    // already inside user and nice).
    uint64_t values[8] = {};
    int count = 0;
    for (uint64_t value; count < 8 && fields >> value;) values[count++] = value;
    if (count < 4) return false;
    times.idle = values[3] + values[4];
    times.total = 0;
    for (int i = 0; i < count; ++i) times.total += values[i];
    return true;
  }
  return false;
}

bool ReadProcessorTimes(ProcessorTimes& times) {
  std::string text;
  return ReadSmallFile("/proc/stat", text, kMaxFileBytes) && ParseProcStat(text, times);
}

bool ParseOsRelease(const std::string& text, OsRelease& release) {
  std::istringstream in(text);
  std::string line;
  bool any = false;
  while (std::getline(in, line)) {
    if (line.rfind("NAME=", 0) == 0) {
      release.name = Unquote(line.substr(5));
      any = true;
    } else if (line.rfind("VERSION_ID=", 0) == 0) {
      release.versionId = Unquote(line.substr(11));
      any = true;
    }
  }
  return any;
}

bool ReadOsRelease(OsRelease& release) {
  std::string text;
  for (const char* path : {"/etc/os-release", "/usr/lib/os-release"})
    if (ReadSmallFile(path, text, kMaxFileBytes) && ParseOsRelease(text, release)) return true;
  return false;
}

}  // namespace platform
