#include "foundation/crash/CTessoCrashGuard.h"

#include <atomic>

#include "foundation/crash/CrashReport.h"
#include "platform/diag/Exceptions.h"
#include "platform/diag/SignalSafe.h"
#include "platform/kernel/Threads.h"

namespace {

constexpr LONG kMaxNesting = 100;
// A report that hangs (a lock the faulted thread held) must not keep the
// program from ending; a busy machine writes a whole report in some
// seconds, so the bound leaves it room.
constexpr unsigned kReportSeconds = 12;

std::atomic<LONG> g_nesting{0};
std::atomic<DWORD> g_currentCode{0};
std::atomic<EXCEPTION_POINTERS*> g_currentPointers{nullptr};
std::atomic<int> g_markFile{-1};
std::atomic<unsigned char*> g_markRecord{nullptr};
std::atomic<size_t> g_markSize{0};
std::atomic<size_t> g_markThreadOffset{0};

void WriteFaultMark() {
  const int fd = g_markFile.load();
  unsigned char* record = g_markRecord.load();
  const size_t size = g_markSize.load();
  const size_t at = g_markThreadOffset.load();
  if (fd < 0 || !record || at + 4 > size) return;
  const DWORD thread = GetCurrentThreadId();
  for (int i = 0; i < 4; ++i) record[at + static_cast<size_t>(i)] = static_cast<unsigned char>(thread >> (8 * i));
  platform::signal_safe::WriteAll(fd, reinterpret_cast<const char*>(record), size);
}

}  // namespace

LONG CTessoCrashGuard::Filter(DWORD code, EXCEPTION_POINTERS* pointers) {
  const LONG depth = ++g_nesting;
  if (depth > kMaxNesting) platform::signal_safe::EndProcess(-1);
  // A fault while the guard is busy: the count stays raised, so that later
  // faults are passed on as well.
  if (depth > 1) return EXCEPTION_CONTINUE_SEARCH;
  // Whatever the report runs into, the faulted program ends within seconds.
  platform::signal_safe::ArmAlarm(kReportSeconds);
  // Before anything that may hang: the next start learns that this was a
  // fault, and on which thread, not a kill or a power cut.
  WriteFaultMark();
  g_currentCode = code;
  g_currentPointers = pointers;
  WriteCrashReport(code, pointers);
  g_currentCode = 0;
  g_currentPointers = nullptr;
  // The faulted thread cannot go on and the others may depend on it: the
  // program ends without running static destructors.
  platform::signal_safe::EndProcess(-1);
  return EXCEPTION_CONTINUE_SEARCH;
}

void CTessoCrashGuard::SetFaultMark(int fd, unsigned char* record, size_t size, size_t threadOffset) {
  g_markFile = -1;
  g_markRecord = record;
  g_markSize = size;
  g_markThreadOffset = threadOffset;
  g_markFile = fd;
}

DWORD CTessoCrashGuard::GetCurrentCode() { return g_currentCode; }

EXCEPTION_POINTERS* CTessoCrashGuard::GetCurrentPointers() { return g_currentPointers; }

CTessoCrashGuard::CTessoCrashGuard() {
  // The faults that reach the guard through a signal start the clock before
  // the stack is walked and the recorder runs, not only once the report starts.
  platform::SetFaultDeadline(kReportSeconds);
}

CTessoCrashGuard* GetCrashGuard() {
  static CTessoCrashGuard guard;
  return &guard;
}
