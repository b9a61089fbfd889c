#pragma once
// The processor and the distribution: architecture and count, clock, the
// load counters of the kernel and the name and version of the system. The
// parsers take the files' text so that tests can give their own.

#include <cstdint>
#include <string>

#include "platform/base/WinTypes.h"

constexpr WORD PROCESSOR_ARCHITECTURE_INTEL = 0;
constexpr WORD PROCESSOR_ARCHITECTURE_ARM = 5;
constexpr WORD PROCESSOR_ARCHITECTURE_AMD64 = 9;
constexpr WORD PROCESSOR_ARCHITECTURE_ARM64 = 12;
constexpr WORD PROCESSOR_ARCHITECTURE_UNKNOWN = 0xFFFF;

// The fields the program reads; the architecture comes from uname.
struct SYSTEM_INFO {
  WORD wProcessorArchitecture;
  WORD wReserved;
  DWORD dwPageSize;
  DWORD dwNumberOfProcessors;
};
using LPSYSTEM_INFO = SYSTEM_INFO*;
void GetSystemInfo(LPSYSTEM_INFO info);

namespace platform {

// uname's machine name ("x86_64", "i686", "aarch64", ...) as an architecture.
WORD ArchitectureOfMachine(const std::string& machine);

// The clock of the first processor listed ("cpu MHz" of /proc/cpuinfo), in
// whole MHz; false when the text has none.
bool ParseCpuInfoMHz(const std::string& text, DWORD& mhz);
// 0 when the system does not tell.
DWORD ProcessorMHz();

// The summed "cpu" line of /proc/stat, in the kernel's clock ticks: idle
// (idle and waiting for input/output) and the total of all fields.
struct ProcessorTimes {
  uint64_t idle = 0;
  uint64_t total = 0;
};
bool ParseProcStat(const std::string& text, ProcessorTimes& times);
bool ReadProcessorTimes(ProcessorTimes& times);

// NAME and VERSION_ID of os-release, quotes removed.
struct OsRelease {
  std::string name;
  std::string versionId;
};
bool ParseOsRelease(const std::string& text, OsRelease& release);
// /etc/os-release, else /usr/lib/os-release.
bool ReadOsRelease(OsRelease& release);

}  // namespace platform
