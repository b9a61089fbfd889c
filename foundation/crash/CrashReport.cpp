/*
 * Writes the crash report and later hands the log's text back to the program. PrepareCrashReport
 * gathers paths, names and the clock offset into g_prepared at start. WriteCrashReport, called by
 * the crash guard, works from that, the exception recorder and system calls, building each part in
 * g_reportBuffer and flushing it to the log before the next. ReadCrashLog, GetCrashLogText and
 * ForgetCrashLogText work apart from this, on g_logText.
 */
#include "foundation/crash/CrashReport.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/crash/CrashRecorder.h"
#include "foundation/crash/CrashText.h"
#include "foundation/crash/MSJExceptionHandler.h"
#include "foundation/system/CCpuFeatures.h"
#include "platform/diag/ProcessModules.h"
#include "platform/diag/SignalSafe.h"
#include "platform/diag/SystemInfo.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Modules.h"
#include "platform/kernel/Threads.h"
#include "platform/kernel/Time.h"
#include "platform/kernel/TimeFunctions.h"

namespace {

constexpr char kRule[] = "----------------------------------------------------------------------";
// Must equal the parameter that the pure call handler puts into its exception record; otherwise
// such a call is reported under its plain exception name.
constexpr DWORD kPureVirtualMarker = 0xFFF;
// Libraries found beyond this count are left out of the report.
constexpr int kMaxLibraries = 128;
constexpr size_t kPathBytes = 4096;

std::atomic<DWORD> g_mainThreadId{0};
char g_logText[kCrashLogTextSize];
bool g_logLoaded = false;

// Everything the report needs that cannot be had safely inside a fault
// handler, worked out when the program starts.
struct Prepared {
  // Set last by PrepareCrashReport; WriteCrashReport refuses to run while it is false.
  bool ready = false;
  char logPath[kPathBytes] = "";
  char program[256] = "";
  int64_t utcOffset = 0;  // local time minus UTC, in seconds
  // The Linux path, used to open the file; programName is the bare name that the report prints.
  char programFile[kPathBytes] = "";
  char programName[MAX_PATH] = "";
  char folder[kPathBytes] = "";
  int libraryCount = 0;
  char libraries[kMaxLibraries][MAX_PATH] = {};
  char cpu[128] = "";
  char system[256] = "";
};

Prepared g_prepared;
// Static, so that the report does not need this much of the faulted thread's stack. It serves one
// report at a time, which the guard ensures by letting only the first fault through.
char g_reportBuffer[96 * 1024];
char g_failingFile[kPathBytes];

// Cuts text that does not fit and takes null as empty. The terminator is written in every case, so
// size must be at least 1.
void CopyText(char* out, size_t size, const char* text) {
  size_t i = 0;
  for (; text && text[i] && i + 1 < size; ++i) out[i] = text[i];
  out[i] = '\0';
}

// Accepts both separators, because it is given drive paths as well as Linux paths.
const char* BaseName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  const char* backslash = std::strrchr(path, '\\');
  const char* last = slash > backslash ? slash : backslash;
  return last ? last + 1 : path;
}

// Local day and time of a moment in seconds since 1970 (UTC), by the civil
// calendar's arithmetic: no time-zone lookup, which would lock.
SYSTEMTIME LocalTimeOf(int64_t utcSeconds) {
  const int64_t local = utcSeconds + g_prepared.utcOffset;
  int64_t days = local / 86400;
  int64_t rest = local % 86400;
  // Division truncates toward zero, so a moment before 1970 needs a borrow: -1 second gives day 0
  // and rest -1, which becomes day -1 and rest 86399, that is 23:59 of the day before.
  if (rest < 0) rest += 86400, --days;
  int64_t year = 0;
  unsigned month = 0, day = 0;
  platform::CivilFromDays(days, year, month, day);
  SYSTEMTIME time{};
  time.wYear = static_cast<WORD>(year);
  time.wMonth = static_cast<WORD>(month);
  time.wDay = static_cast<WORD>(day);
  time.wHour = static_cast<WORD>(rest / 3600);
  time.wMinute = static_cast<WORD>(rest / 60 % 60);
  return time;
}

int64_t UtcOffset() {
  SYSTEMTIME utc{}, local{};
  GetSystemTime(&utc);
  GetLocalTime(&local);
  FILETIME a{}, b{};
  SystemTimeToFileTime(&utc, &a);
  SystemTimeToFileTime(&local, &b);
  // Joins the two halves into one count of 100-nanosecond ticks, so that the difference also holds
  // when the two clocks stand on different dates.
  const auto ticks = [](const FILETIME& t) {
    return static_cast<int64_t>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
  };
  // Rounded to whole minutes: the two clocks were read a moment apart.
  return (ticks(b) - ticks(a) + 300000000) / 600000000 * 60;
}

// Shared by DescribeFailure and WriteCrashReport, so that a message and the log word the same
// fault alike. Without an exception record the address is null and the text is still completed.
void FailureText(DWORD code, const EXCEPTION_POINTERS* pointers, CrashText& out, PVOID& address) {
  const EXCEPTION_RECORD* record = pointers ? pointers->ExceptionRecord : nullptr;
  address = record ? record->ExceptionAddress : nullptr;
  const auto target = reinterpret_cast<DWORD64>(address);
  // The mapping that holds the failing instruction names its file: the
  // span of all of a file's mappings can reach over other files (a lock
  // file mapped twice reached over the C library).
  const char* module = "Unknown";
  if (platform::FindMappedFile(target, g_failingFile, sizeof g_failingFile)) module = BaseName(g_failingFile);
  // A pure virtual call arrives under the code of a non-continuable exception and is told apart
  // only by its first parameter, which may be read only when the record holds at least one.
  const bool pureVirtual = code == EXCEPTION_NONCONTINUABLE_EXCEPTION && record && record->NumberParameters > 0 &&
                           record->ExceptionInformation[0] == kPureVirtualMarker;
  out.Add("Failure in module \"").Add(module).Add("\" at address 0x").Hex(target);
  out.Add("\nError code=0x").Hex(code).Add(" (").Add(pureVirtual ? "pure virtual function call" : GetExceptionName(code));
  out.Add(").");
}

void AddCodeBytes(CrashText& out, const char* lead, DWORD64 address, const char* end) {
  out.Add("  ").Hex(address, 16).Add(' ').Add(lead);
  for (int i = 0; i < 8; ++i) {
    BYTE value = 0;
    if (ReadProcessMemory(GetCurrentProcess(), reinterpret_cast<LPCVOID>(address + i), &value, 1, nullptr))
      out.Hex(value, 2).Add(' ');
    else
      out.Add("?? ");
  }
  out.Add(end);
}

void AddRegisters(CrashText& out, const CONTEXT& c) {
  const struct {
    const char* name;
    DWORD64 value;
    const char* end;
  } registers[] = {
      {"  rax=", c.Rax, ""},  {"  rbx=", c.Rbx, ""}, {"  rcx=", c.Rcx, ""}, {"  rdx=", c.Rdx, "\r\n"},
      {"  rsi=", c.Rsi, ""},  {"  rdi=", c.Rdi, ""}, {"  rbp=", c.Rbp, ""}, {"  rsp=", c.Rsp, "\r\n"},
      {"  r8=", c.R8, ""},    {"  r9=", c.R9, ""},   {"  r10=", c.R10, ""}, {"  r11=", c.R11, "\r\n"},
      {"  r12=", c.R12, ""},  {"  r13=", c.R13, ""}, {"  r14=", c.R14, ""}, {"  r15=", c.R15, "\r\n"},
      {"  rip=", c.Rip, ""},
  };
  // The end text breaks the line after every fourth register.
  for (const auto& r : registers) out.Add(r.name).Hex(r.value, 16).Add(r.end);
  out.Add("  Flags=").Hex(c.EFlags, 8).Add("\r\n\r\n");
  // Three rows of 8 bytes surround the instruction, whose own row is marked with >. For rip
  // 0x401000 they start at 0x400ff8, 0x401000 and 0x401008.
  AddCodeBytes(out, "  ", c.Rip - 8, "\r\n");
  AddCodeBytes(out, "> ", c.Rip, "\r\n");
  AddCodeBytes(out, "  ", c.Rip + 8, "\r\n\r\n");
}

// Sums bytes plus their index in each 256-byte block, plus each block's
// start. Read in large pieces: the program file is read whole while the
// faulted program waits to end.
DWORD ChecksumOf(int fd) {
  // Sum and offset wrap at 32 bits. A file of 300 zero bytes gives 256*255/2 = 32640 for the first
  // block and 44*43/2 + 256 = 1202 for the second, together 33842.
  DWORD sum = 0;
  DWORD offset = 0;
  BYTE buffer[16384];
  size_t filled = 0;
  bool end = false;
  while (!end) {
    // Reads behind the bytes left from the last pass. Fewer than 256 are ever left, so there is
    // always room.
    const long read = platform::signal_safe::Read(fd, buffer + filled, sizeof buffer - filled);
    if (read > 0) filled += static_cast<size_t>(read);
    // A read error ends the file just as its real end does; the sum then covers what was read so
    // far.
    end = read <= 0;
    // Whole blocks now; a short last block only at the end of the file.
    size_t done = 0;
    // A short read must not close a block early, or the block starts would shift and the same file
    // could give different sums.
    while (filled - done >= 256 || (end && done < filled)) {
      const size_t length = std::min<size_t>(256, filled - done);
      DWORD bytes = 0;
      for (size_t i = 0; i < length; ++i) bytes += buffer[done + i];
      sum += bytes + static_cast<DWORD>(length * (length - 1) / 2) + offset;
      offset += static_cast<DWORD>(length);
      done += length;
    }
    std::memmove(buffer, buffer + done, filled - done);
    filled -= done;
  }
  return sum;
}

void AddFileLine(CrashText& out, const char* path, const char* name) {
  const int fd = platform::signal_safe::OpenForReading(path);
  // A file that cannot be opened gets no line, and the report goes on.
  if (fd < 0) return;
  int64_t modified = 0;
  platform::signal_safe::ModifiedTime(fd, modified);
  const SYSTEMTIME time = LocalTimeOf(modified);
  const DWORD sum = ChecksumOf(fd);
  platform::signal_safe::Close(fd);
  out.Add(name).Add('\t').Dec(time.wDay, 2).Add('.').Dec(time.wMonth, 2).Add('.').Dec(time.wYear);
  out.Add("  ").Dec(time.wHour, 2).Add(':').Dec(time.wMinute, 2).Add("  \t").Hex(sum, 8).Add("\r\n");
}

bool Flush(int fd, CrashText& out) {
  const bool ok = platform::signal_safe::WriteAll(fd, out.Text(), out.Length());
  // Cleared even when the write failed, so that the next part starts with the whole buffer.
  out.Clear();
  return ok;
}

}  // namespace

void PrepareCrashReport() {
  Prepared& p = g_prepared;
  std::string linuxPath;
  const char* path = MSJExceptionHandler::GetCrashLogPath();
  // Needs the crash log's path to be fixed already. With none, logPath stays empty and
  // WriteCrashReport returns false.
  if (path && *path && platform::ToLinuxPath(path, linuxPath)) CopyText(p.logPath, sizeof p.logPath, linuxPath.c_str());
  CString program;
  if (!program.LoadString(64404)) program = "Lumira";
  CopyText(p.program, sizeof p.program, program.GetString());
  p.utcOffset = UtcOffset();

  // The program file and the shared libraries beside it.
  char programFile[MAX_PATH] = "";
  // Starts the list anew, so that a second call does not append to the first one's libraries.
  p.libraryCount = 0;
  if (GetModuleFileName(nullptr, programFile, MAX_PATH) != 0 && platform::ToLinuxPath(programFile, linuxPath)) {
    CopyText(p.programFile, sizeof p.programFile, linuxPath.c_str());
    CopyText(p.programName, sizeof p.programName, BaseName(programFile));
    // The folder is kept in Linux form without its last slash; WriteCrashReport adds the slash and
    // a library's name to it.
    std::string folder = linuxPath.substr(0, linuxPath.rfind('/'));
    CopyText(p.folder, sizeof p.folder, folder.c_str());
    char pattern[MAX_PATH + 8];
    std::snprintf(pattern, sizeof pattern, "%s", programFile);
    // Replaces the program's name by the search pattern: C:\\app\\prog becomes C:\\app\\*.so.
    if (char* slash = std::strrchr(pattern, '\\')) std::snprintf(slash, sizeof pattern - (slash - pattern), "\\*.so");
    WIN32_FIND_DATA data{};
    HANDLE find = FindFirstFile(pattern, &data);
    if (find != INVALID_HANDLE_VALUE) {
      do {
        if (p.libraryCount < kMaxLibraries) CopyText(p.libraries[p.libraryCount++], MAX_PATH, data.cFileName);
      } while (FindNextFile(find, &data));
      FindClose(find);
    }
  }

  OSVERSIONINFO version{};
  version.dwOSVersionInfoSize = sizeof version;
  p.system[0] = '\0';
  if (GetVersionEx(&version)) {
    std::snprintf(p.system, sizeof p.system, "%s, Linux %u.%u (Build %u)", version.szCSDVersion,
                  version.dwMajorVersion, version.dwMinorVersion, version.dwBuildNumber & 0xFFFF);
  }
  TCpuIdentity cpu;
  DetectCpu(&cpu);
  std::snprintf(p.cpu, sizeof p.cpu, "%s (%s)  %s%s", cpu.familyName, cpu.vendor, cpu.hasMMX ? "MMX " : "",
                cpu.hasSSE ? "SIMD" : "");
  // Only now is everything filled in that the report reads.
  p.ready = true;
}

PVOID DescribeFailure(DWORD code, const EXCEPTION_POINTERS* pointers, CString& text) {
  char buffer[1024];
  CrashText out(buffer, sizeof buffer);
  PVOID address = nullptr;
  FailureText(code, pointers, out, address);
  text = out.Text();
  return address;
}

// Runs inside the fault handler: only system calls, fixed memory and what
// was prepared at start. The parts are written as they are made, so that
// whatever blocks late (the loader's lock while naming symbols) leaves the
// earlier parts on disk; the crash guard's alarm ends the process then.
bool WriteCrashReport(DWORD code, const EXCEPTION_POINTERS* pointers) {
  const Prepared& p = g_prepared;
  // Returns before the log is opened, so nothing is created or written without preparation.
  if (!p.ready || !p.logPath[0]) return false;
  const int fd = platform::signal_safe::OpenForAppend(p.logPath);
  if (fd < 0) return false;
  CrashText out(g_reportBuffer, sizeof g_reportBuffer);
  bool ok = true;

  const SYSTEMTIME now = LocalTimeOf(platform::signal_safe::Now());
  // The report is appended, so it opens with blank lines and a rule to set it apart from the one
  // before.
  out.Add("\r\n\r\n").Add(kRule).Add("\r\n").Add(p.program).Add(" build:").Dec(kCrashBuildNumber).Add("   ");
  out.Dec(now.wDay, 2).Add('.').Dec(now.wMonth, 2).Add('.').Dec(now.wYear).Add("  ");
  out.Dec(now.wHour, 2).Add(':').Dec(now.wMinute, 2).Add("\r\n").Add(kRule).Add("\r\n");
  PVOID address = nullptr;
  FailureText(code, pointers, out, address);
  out.Add("\r\n\r\n");
  const DWORD thread = GetCurrentThreadId();
  char name[128];
  GetCrashThreadName(thread, name, sizeof name);
  out.Add(name).Add(" Thread   (ThreadID: ").Hex(thread, 8).Add(")\r\n");
  if (pointers && pointers->ContextRecord) AddRegisters(out, *pointers->ContextRecord);
  out.Add("call-stack\r\n");
  // Flush stands left of && so that it runs even after an earlier write failed; ok only remembers
  // that one did.
  ok = Flush(fd, out) && ok;

  TExceptionRecordCopy copy;
  // The stack comes from the recorder, which walked it from the fault's own registers. When the
  // recorder has no entry for this address, the report says so and goes on.
  if (pointers && FindExceptionRecord(pointers, copy)) {
    for (DWORD64 frame : copy.stack) {
      // RecordException zeroes the slot first, so a zero frame marks the end of a stack shorter
      // than 24.
      if (!frame) break;
      char symbol[512];
      if (!platform::DescribeCodeAddress(frame, symbol, sizeof symbol)) CopyText(symbol, sizeof symbol, "?");
      out.Add("0x0").Hex(frame, 16).Add("  ").Add(symbol).Add("\r\n");
      // Written frame by frame: if naming the next symbol blocks, the frames before it are already
      // in the log.
      ok = Flush(fd, out) && ok;
    }
  } else {
    out.Add("no stack available\r\n");
  }
  out.Add("\r\n");
  ok = Flush(fd, out) && ok;

  if (p.programFile[0]) {
    AddFileLine(out, p.programFile, p.programName);
    for (int i = 0; i < p.libraryCount; ++i) {
      char path[kPathBytes];
      // The path is put together in a local buffer with CrashText, which needs no heap.
      CrashText library(path, sizeof path);
      library.Add(p.folder).Add('/').Add(p.libraries[i]);
      AddFileLine(out, path, p.libraries[i]);
      ok = Flush(fd, out) && ok;
    }
  }

  MEMORYSTATUS memory{};
  GlobalMemoryStatus(&memory);
  out.Add("\r\n").Add(p.cpu).Add("\r\n").Add(p.system).Add("\r\nFree Virtual Memory: ");
  // Bytes to whole megabytes: 3221225472 gives 3072.
  out.Dec(static_cast<int64_t>(memory.dwAvailPageFile / 1048576)).Add(" MB\r\n");
  ok = Flush(fd, out) && ok;
  platform::signal_safe::Close(fd);
  return ok;
}

bool ReadCrashLog() {
  // A text read earlier counts as success without touching the file. After a failure the flag
  // stays false, so the next call tries again.
  bool ok = g_logLoaded;
  if (!g_logLoaded) {
    LPCSTR path = MSJExceptionHandler::GetCrashLogPath();
    // Sharing for writing lets the log be opened while another handle is still appending to it.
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
  // A log that fills the buffer loses its last character to the terminator; a shorter one was
  // ended right behind its last byte.
  g_logText[kCrashLogTextSize - 1] = '\0';
  return ok;
}

// Points into the static buffer: the pointer stays valid, but ForgetCrashLogText empties the text
// behind it.
LPCSTR GetCrashLogText() { return g_logText; }

void ForgetCrashLogText() {
  // Makes the next ReadCrashLog go to the file again.
  g_logLoaded = false;
  g_logText[0] = '\0';
}

void GetCrashThreadName(DWORD threadId, char* name, size_t size) {
  if (!name || size == 0) return;
  // 0 means that no main thread was set, so no thread can match it.
  const DWORD main = g_mainThreadId;
  if (main != 0 && threadId == main) {
    CopyText(name, size, "Main");
    return;
  }
  // The table the thread list keeps for faults: the list's own lock may be
  // held by the thread that faulted.
  if (!platform::CopyThreadNameForFaults(threadId, name, size)) CopyText(name, size, "Unknown");
}

CString GetCrashThreadName(DWORD threadId) {
  char name[128];
  GetCrashThreadName(threadId, name, sizeof name);
  return name;
}

void SetMainThreadId(DWORD threadId) { g_mainThreadId = threadId; }

// The same sum that the report prints for a file, so the two can be compared. An empty file also
// gives 0.
DWORD FileChecksum(LPCSTR path) {
  std::string linuxPath;
  if (!path || !platform::ToLinuxPath(path, linuxPath)) return 0;
  const int fd = platform::signal_safe::OpenForReading(linuxPath.c_str());
  if (fd < 0) return 0;
  const DWORD sum = ChecksumOf(fd);
  platform::signal_safe::Close(fd);
  return sum;
}
