/*
 * Connects the process's unhandled faults to the crash guard and turns exception codes and
 * addresses into readable form. The constructor installs the filter, fixes the log's path and then
 * prepares the report, which reads that path. From then on UnhandledFilter passes each fault to
 * the guard, while the name lookup serves the report's text.
 */
#include "foundation/crash/MSJExceptionHandler.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/config/CConfigurationManager.h"
#include "foundation/crash/CTessoCrashGuard.h"
#include "foundation/crash/CrashReport.h"
#include "platform/diag/ProcessModules.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Threads.h"

namespace {

// The filter found at construction: called after the guard, and put back by the destructor.
LPTOP_LEVEL_EXCEPTION_FILTER g_previousFilter = nullptr;
char g_crashLogPath[MAX_PATH] = "";
char g_messageBuffer[512] = "";

struct NamedCode {
  DWORD code;
  LPCSTR name;
};

constexpr NamedCode kExceptionNames[] = {
    {0x80000001u, "GUARD_PAGE"},
    {0x80000002u, "DATATYPE_MISALIGNMENT"},
    {0x80000003u, "BREAKPOINT"},
    {0x80000004u, "SINGLE_STEP"},
    {0xC0000005u, "ACCESS_VIOLATION"},
    {0xC0000006u, "IN_PAGE_ERROR"},
    {0xC0000008u, "INVALID_HANDLE"},
    {0xC000001Du, "ILLEGAL_INSTRUCTION"},
    {0xC0000025u, "NONCONTINUABLE_EXCEPTION"},
    {0xC0000026u, "INVALID_DISPOSITION"},
    {0xC000008Cu, "ARRAY_BOUNDS_EXCEEDED"},
    {0xC000008Du, "FLT_DENORMAL_OPERAND"},
    {0xC000008Eu, "FLT_DIVIDE_BY_ZERO"},
    {0xC000008Fu, "FLT_INEXACT_RESULT"},
    {0xC0000090u, "FLT_INVALID_OPERATION"},
    {0xC0000091u, "FLT_OVERFLOW"},
    {0xC0000092u, "FLT_STACK_CHECK"},
    {0xC0000093u, "FLT_UNDERFLOW"},
    {0xC0000094u, "INT_DIVIDE_BY_ZERO"},
    {0xC0000095u, "INT_OVERFLOW"},
    {0xC0000096u, "PRIV_INSTRUCTION"},
    {0xC00000FDu, "STACK_OVERFLOW"},
};

}  // namespace

MSJExceptionHandler::MSJExceptionHandler() {
  // The constructing thread is the one reported as Main.
  SetMainThreadId(GetCurrentThreadId());
  g_previousFilter = SetUnhandledExceptionFilter(&MSJExceptionHandler::UnhandledFilter);
  // The per-installation folder, where the program's other common files lie.
  std::string folder = GetConfigurationManager()->GetCommonFolder().GetFullPathString().GetString();
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  if (!folder.empty()) {
    const std::string path = folder + "\\Crash.log";
    // A path that does not fit is not cut: the log path stays empty and no report is written.
    if (path.size() < sizeof g_crashLogPath) std::memcpy(g_crashLogPath, path.c_str(), path.size() + 1);
  }
  // Must follow the path above, which it copies for use during a fault.
  PrepareCrashReport();
  // Made now, not for the first time inside a fault handler.
  GetCrashGuard();
}

MSJExceptionHandler::~MSJExceptionHandler() { SetUnhandledExceptionFilter(g_previousFilter); }

LPCSTR MSJExceptionHandler::GetCrashLogPath() { return g_crashLogPath; }

LONG MSJExceptionHandler::UnhandledFilter(EXCEPTION_POINTERS* pointers) {
  const DWORD code = pointers && pointers->ExceptionRecord ? pointers->ExceptionRecord->ExceptionCode : 0;
  GetCrashGuard()->Filter(code, pointers);
  // Reached only when the guard passes a fault on because it is already busy; for the first fault
  // Filter ends the process.
  if (g_previousFilter) return g_previousFilter(pointers);
  return EXCEPTION_CONTINUE_SEARCH;
}

// Looks in the table first, then among the platform's fault texts, and last asks the system. That
// last text lies in a static buffer which the next such call overwrites.
LPCSTR GetExceptionName(DWORD code) {
  for (const NamedCode& entry : kExceptionNames) {
    if (entry.code == code) return entry.name;
  }
  // The codes of faults all have static names; only others need the
  // system's message text, which a fault handler never asks for.
  if (LPCSTR text = platform::FaultCodeText(code)) return text;
  FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, g_messageBuffer,
                sizeof g_messageBuffer, nullptr);
  return g_messageBuffer;
}

BOOL GetLogicalAddress(PVOID address, LPSTR module, DWORD size, DWORD& section, DWORD& offset) {
  char path[MAX_PATH] = "";
  int segment = 0;
  DWORD64 distance = 0;
  // On failure the caller's module, section and offset are left untouched.
  if (!platform::FindModuleSegment(reinterpret_cast<DWORD64>(address), path, sizeof path, segment, distance))
    return FALSE;
  // A null module or a size of 0 skips the name; section and offset are still set.
  if (module && size) {
    const std::string drive = platform::ToDrivePath(path);
    std::snprintf(module, size, "%s", drive.c_str());
  }
  section = static_cast<DWORD>(segment);
  offset = static_cast<DWORD>(distance);
  return TRUE;
}
