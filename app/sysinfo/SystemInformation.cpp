#include "app/sysinfo/SystemInformation.h"

#include <cstdlib>
#include <string>

#include "platform/diag/CpuId.h"
#include "platform/diag/MachineInfo.h"
#include "platform/diag/SystemInfo.h"

namespace {

// Memory sizes that count as a usual module size (the kernel keeps some
// memory for itself, so the total falls a little short).
constexpr struct {
  DWORD from;
  DWORD to;
  DWORD nominal;
} kMemorySizes[] = {
    {223, 260, 256},    {374, 390, 384},    {470, 520, 512},    {600, 645, 640},    {700, 770, 768},
    {890, 1030, 1024},  {1400, 1540, 1536}, {1900, 2050, 2048}, {2800, 3080, 3072}, {3500, 4100, 4096},
};

}  // namespace

CString GetProcessorArchitectureName() {
  SYSTEM_INFO info{};
  GetSystemInfo(&info);
  switch (info.wProcessorArchitecture) {
    case PROCESSOR_ARCHITECTURE_INTEL:
      return "x86";
    case PROCESSOR_ARCHITECTURE_AMD64:
      return "x64";
    case 10:  // the system's value for 32-bit programs on a 64-bit one
      return "WOW64";
    default:
      return "unknwon";
  }
}

int GetProcessorCount() {
  SYSTEM_INFO info{};
  GetSystemInfo(&info);
  return static_cast<int>(info.dwNumberOfProcessors);
}

DWORD GetProcessorMHz() { return platform::ProcessorMHz(); }

CString GetProcessorVendor() {
  DWORD registers[4] = {};
  if (!platform::CpuId(0, registers)) return "unknown";
  char vendor[13] = {};
  // The vendor string stands in EBX, EDX, ECX, in that order.
  for (int i = 0; i < 4; ++i) {
    vendor[i] = static_cast<char>(registers[1] >> (8 * i));
    vendor[4 + i] = static_cast<char>(registers[3] >> (8 * i));
    vendor[8 + i] = static_cast<char>(registers[2] >> (8 * i));
  }
  return vendor[0] ? CString(vendor) : CString("unknown");
}

DWORD RoundPhysicalMemoryMB(DWORD megabytes) {
  for (const auto& size : kMemorySizes)
    if (megabytes >= size.from && megabytes <= size.to) return size.nominal;
  return megabytes;
}

DWORD GetPhysicalMemoryMB(bool rounded) {
  MEMORYSTATUS status{};
  status.dwLength = sizeof status;
  GlobalMemoryStatus(&status);
  const auto megabytes = static_cast<DWORD>(static_cast<unsigned long long>(status.dwTotalPhys) >> 20);
  return rounded ? RoundPhysicalMemoryMB(megabytes) : megabytes;
}

void GetWindowsVersionName(CString& name, DWORD& major, DWORD& minor, DWORD& servicePackMajor,
                           DWORD& servicePackMinor) {
  major = minor = servicePackMajor = servicePackMinor = 0;
  platform::OsRelease release;
  if (!platform::ReadOsRelease(release) || release.name.empty()) {
    name = "Linux_unknown";
    return;
  }
  std::string text = release.name;
  if (!release.versionId.empty()) text += " " + release.versionId;
  for (char& c : text)
    if (c == ' ') c = '_';
  name = text.c_str();
  char* end = nullptr;
  major = static_cast<DWORD>(std::strtoul(release.versionId.c_str(), &end, 10));
  if (end && *end == '.') minor = static_cast<DWORD>(std::strtoul(end + 1, nullptr, 10));
}

bool IsRecycleBinUsed() { return true; }
