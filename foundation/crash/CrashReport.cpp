#include "foundation/crash/CrashReport.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "foundation/crash/CrashRecorder.h"
#include "foundation/crash/MSJExceptionHandler.h"
#include "foundation/system/CCpuFeatures.h"
#include "foundation/threads/CRVThread.h"
#include "platform/diag/ProcessModules.h"
#include "platform/diag/SystemInfo.h"
#include "platform/files/FileApi.h"
#include "platform/files/SpecialFolders.h"
#include "platform/kernel/Modules.h"
#include "platform/kernel/Synch.h"
#include "platform/kernel/Threads.h"
#include "platform/kernel/Time.h"

namespace {

constexpr char kRule[] = "----------------------------------------------------------------------";
constexpr DWORD kPureVirtualMarker = 0xFFF;
constexpr int kMaxModules = 512;

std::atomic<DWORD> g_mainThreadId{0};
char g_logText[kCrashLogTextSize];
bool g_logLoaded = false;

// The report is built in fixed memory: the heap may be what faulted.
class ReportText {
 public:
  void Clear() {
    used_ = 0;
    text_[0] = '\0';
  }
  __attribute__((format(printf, 2, 3))) void Add(const char* format, ...) {
    if (used_ + 1 >= sizeof text_) return;
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text_ + used_, sizeof text_ - used_, format, args);
    va_end(args);
    if (n > 0) used_ = std::min(used_ + static_cast<size_t>(n), sizeof text_ - 1);
  }
  const char* Text() const { return text_; }
  size_t Length() const { return used_; }

 private:
  char text_[96 * 1024];
  size_t used_ = 0;
};

ReportText g_report;
platform::ModuleRange g_modules[kMaxModules];

const char* BaseName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  const char* backslash = std::strrchr(path, '\\');
  const char* last = slash > backslash ? slash : backslash;
  return last ? last + 1 : path;
}

void FailureText(DWORD code, const EXCEPTION_POINTERS* pointers, char* out, size_t size, PVOID& address) {
  const EXCEPTION_RECORD* record = pointers ? pointers->ExceptionRecord : nullptr;
  address = record ? record->ExceptionAddress : nullptr;
  const auto target = reinterpret_cast<DWORD64>(address);
  char module[MAX_PATH] = "Unknown";
  const int count = platform::SnapshotModules(g_modules, kMaxModules);
  bool found = false;
  for (int i = 0; i < count && !found; ++i) {
    if (target >= g_modules[i].base && target < g_modules[i].base + g_modules[i].size) {
      std::snprintf(module, sizeof module, "%s", BaseName(g_modules[i].path));
      found = true;
    }
  }
  DWORD section = 0, offset = 0;
  char file[MAX_PATH];
  if (!found && GetLogicalAddress(address, file, sizeof file, section, offset)) {
    std::snprintf(module, sizeof module, "%s", BaseName(file));
  }
  const bool pureVirtual = code == EXCEPTION_NONCONTINUABLE_EXCEPTION && record && record->NumberParameters > 0 &&
                           record->ExceptionInformation[0] == kPureVirtualMarker;
  std::snprintf(out, size, "Failure in module \"%s\" at address 0x%llx\nError code=0x%x (%s).", module,
                static_cast<unsigned long long>(target), code,
                pureVirtual ? "pure virtual function call" : GetExceptionName(code));
}

void AddCodeBytes(const char* lead, DWORD64 address, const char* end) {
  g_report.Add("  %.16llx %s", static_cast<unsigned long long>(address), lead);
  for (int i = 0; i < 8; ++i) {
    BYTE value = 0;
    if (ReadProcessMemory(GetCurrentProcess(), reinterpret_cast<LPCVOID>(address + i), &value, 1, nullptr)) {
      g_report.Add("%.2x ", value);
    } else {
      g_report.Add("?? ");
    }
  }
  g_report.Add("%s", end);
}

void AddRegisters(const CONTEXT& c) {
  g_report.Add("  rax=%.16llx  rbx=%.16llx  rcx=%.16llx  rdx=%.16llx\r\n", (unsigned long long)c.Rax,
               (unsigned long long)c.Rbx, (unsigned long long)c.Rcx, (unsigned long long)c.Rdx);
  g_report.Add("  rsi=%.16llx  rdi=%.16llx  rbp=%.16llx  rsp=%.16llx\r\n", (unsigned long long)c.Rsi,
               (unsigned long long)c.Rdi, (unsigned long long)c.Rbp, (unsigned long long)c.Rsp);
  g_report.Add("  r8=%.16llx  r9=%.16llx  r10=%.16llx  r11=%.16llx\r\n", (unsigned long long)c.R8,
               (unsigned long long)c.R9, (unsigned long long)c.R10, (unsigned long long)c.R11);
  g_report.Add("  r12=%.16llx  r13=%.16llx  r14=%.16llx  r15=%.16llx\r\n", (unsigned long long)c.R12,
               (unsigned long long)c.R13, (unsigned long long)c.R14, (unsigned long long)c.R15);
  g_report.Add("  rip=%.16llx  Flags=%.8x\r\n\r\n", (unsigned long long)c.Rip, c.EFlags);
  AddCodeBytes("  ", c.Rip - 8, "\r\n");
  AddCodeBytes("> ", c.Rip, "\r\n");
  AddCodeBytes("  ", c.Rip + 8, "\r\n\r\n");
}

void AddCallStack(const EXCEPTION_POINTERS* pointers) {
  g_report.Add("call-stack\r\n");
  TExceptionRecordCopy copy;
  if (pointers && FindExceptionRecord(pointers, copy)) {
    for (DWORD64 frame : copy.stack) {
      if (!frame) break;
      char symbol[512];
      if (!platform::DescribeCodeAddress(frame, symbol, sizeof symbol)) std::snprintf(symbol, sizeof symbol, "?");
      g_report.Add("0x0%016llx  %s\r\n", static_cast<unsigned long long>(frame), symbol);
    }
  } else {
    g_report.Add("no stack available\r\n");
  }
  g_report.Add("\r\n");
}

void AddFileLine(LPCSTR path, LPCSTR name, const FILETIME& written) {
  FILETIME local{};
  SYSTEMTIME time{};
  FileTimeToLocalFileTime(&written, &local);
  FileTimeToSystemTime(&local, &time);
  g_report.Add("%s\t%02d.%02d.%d  %02d:%02d  \t%.8x\r\n", name, time.wDay, time.wMonth, time.wYear, time.wHour,
               time.wMinute, FileChecksum(path));
}

// The program file, then the shared libraries beside it.
void AddFiles() {
  char program[MAX_PATH] = "";
  if (GetModuleFileName(nullptr, program, MAX_PATH) == 0) return;
  WIN32_FIND_DATA data{};
  HANDLE find = FindFirstFile(program, &data);
  if (find != INVALID_HANDLE_VALUE) {
    AddFileLine(program, data.cFileName, data.ftLastWriteTime);
    FindClose(find);
  }
  char folder[MAX_PATH];
  std::snprintf(folder, sizeof folder, "%s", program);
  if (char* slash = std::strrchr(folder, '\\')) *slash = '\0';
  char pattern[MAX_PATH + 8];
  std::snprintf(pattern, sizeof pattern, "%s\\*.so", folder);
  find = FindFirstFile(pattern, &data);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    char path[MAX_PATH * 2];
    std::snprintf(path, sizeof path, "%s\\%s", folder, data.cFileName);
    AddFileLine(path, data.cFileName, data.ftLastWriteTime);
  } while (FindNextFile(find, &data));
  FindClose(find);
}

void AddSystem() {
  OSVERSIONINFO version{};
  version.dwOSVersionInfoSize = sizeof version;
  char system[256] = "";
  if (GetVersionEx(&version)) {
    std::snprintf(system, sizeof system, "%s, Linux %u.%u (Build %u)", version.szCSDVersion,
                  version.dwMajorVersion, version.dwMinorVersion, version.dwBuildNumber & 0xFFFF);
  }
  TCpuIdentity cpu;
  DetectCpu(&cpu);
  MEMORYSTATUS memory{};
  GlobalMemoryStatus(&memory);
  g_report.Add("\r\n%s (%s)  %s%s\r\n%s\r%cFree Virtual Memory: %d MB\r\n", cpu.familyName, cpu.vendor,
               cpu.hasMMX ? "MMX " : "", cpu.hasSSE ? "SIMD" : "", system, '\n',
               static_cast<int>(memory.dwAvailPageFile / 1048576));
}

}  // namespace

PVOID DescribeFailure(DWORD code, const EXCEPTION_POINTERS* pointers, CString& text) {
  char buffer[1024];
  PVOID address = nullptr;
  FailureText(code, pointers, buffer, sizeof buffer, address);
  text = buffer;
  return address;
}

bool WriteCrashReport(DWORD code, const EXCEPTION_POINTERS* pointers) {
  LPCSTR path = MSJExceptionHandler::GetCrashLogPath();
  if (!path || !*path) return false;
  HANDLE file = CreateFile(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                           FILE_FLAG_WRITE_THROUGH, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  SetFilePointer(file, 0, nullptr, FILE_END);

  g_report.Clear();
  CString program;
  if (!program.LoadString(64404)) program = "Lumira";
  SYSTEMTIME now{};
  GetLocalTime(&now);
  g_report.Add("\r\n\r\n%s\r\n%s build:%d   %02d.%02d.%d  %02d:%02d\r\n%s\r\n", kRule, program.GetString(),
               kCrashBuildNumber, now.wDay, now.wMonth, now.wYear, now.wHour, now.wMinute, kRule);
  char failure[1024];
  PVOID address = nullptr;
  FailureText(code, pointers, failure, sizeof failure, address);
  g_report.Add("%s\r\n\r\n", failure);
  const DWORD thread = GetCurrentThreadId();
  g_report.Add("%s Thread   (ThreadID: %.8x)\r\n", GetCrashThreadName(thread).GetString(), thread);
  if (pointers && pointers->ContextRecord) AddRegisters(*pointers->ContextRecord);
  AddCallStack(pointers);
  AddFiles();
  AddSystem();

  DWORD written = 0;
  WriteFile(file, g_report.Text(), static_cast<DWORD>(g_report.Length()), &written, nullptr);
  FlushFileBuffers(file);
  CloseHandle(file);
  return written == g_report.Length();
}

bool ReadCrashLog() {
  bool ok = g_logLoaded;
  if (!g_logLoaded) {
    LPCSTR path = MSJExceptionHandler::GetCrashLogPath();
    HANDLE file = path && *path ? CreateFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                             OPEN_EXISTING, 0, nullptr)
                                : INVALID_HANDLE_VALUE;
    if (file != INVALID_HANDLE_VALUE) {
      DWORD read = 0;
      ok = ReadFile(file, g_logText, static_cast<DWORD>(kCrashLogTextSize), &read, nullptr) != FALSE;
      if (ok && read < kCrashLogTextSize) g_logText[read] = '\0';
      CloseHandle(file);
      g_logLoaded = ok;
    }
  }
  g_logText[kCrashLogTextSize - 1] = '\0';
  return ok;
}

LPCSTR GetCrashLogText() { return g_logText; }

void ForgetCrashLogText() {
  g_logLoaded = false;
  g_logText[0] = '\0';
}

CString GetCrashThreadName(DWORD threadId) {
  const DWORD main = g_mainThreadId;
  if (main != 0 && threadId == main) return "Main";
  CString name;
  if (CRVThread::FindRegisteredName(threadId, name)) return name;
  return "Unknown";
}

void SetMainThreadId(DWORD threadId) { g_mainThreadId = threadId; }

DWORD FileChecksum(LPCSTR path) {
  HANDLE file = CreateFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  DWORD sum = 0;
  DWORD blockStart = 0;
  BYTE block[256];
  DWORD read = 0;
  while (ReadFile(file, block, sizeof block, &read, nullptr) && read > 0) {
    for (DWORD i = 0; i < read; ++i) sum += block[i] + i;
    sum += blockStart;
    blockStart += read;
  }
  CloseHandle(file);
  return sum;
}
