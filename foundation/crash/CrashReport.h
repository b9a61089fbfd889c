#pragma once
// The crash report appended to Crash.log: the failure, the faulting thread
// with its registers and the code around the instruction, the call stack
// with symbol names, the program's files and the system.

#include "platform/base/CString.h"
#include "platform/diag/Exceptions.h"

constexpr int kCrashBuildNumber = 466;
constexpr size_t kCrashLogTextSize = 102400;

// Works out what the report needs and cannot get safely once a fault is
// being handled (paths, the program's name and files, the time zone, the
// system); called when the crash log's path is fixed, at program start.
void PrepareCrashReport();
// "Failure in module ..." for the fault; the exception address is returned.
PVOID DescribeFailure(DWORD code, const EXCEPTION_POINTERS* pointers, CString& text);
// Appends the report to the crash log; false when the log cannot be opened
// or nothing was prepared. Safe inside a fault handler.
bool WriteCrashReport(DWORD code, const EXCEPTION_POINTERS* pointers);
// Reads the crash log once (at most 102,399 characters); later calls return
// the text read first. False when it cannot be read.
bool ReadCrashLog();
LPCSTR GetCrashLogText();
// Forgets the text read, after the log has been sent and deleted.
void ForgetCrashLogText();

// "Main" for the program's first thread, the name of a registered thread,
// else "Unknown".
CString GetCrashThreadName(DWORD threadId);
// The same into fixed memory, without locks: for the fault handler.
void GetCrashThreadName(DWORD threadId, char* name, size_t size);
void SetMainThreadId(DWORD threadId);
// 0 when the file cannot be opened.
DWORD FileChecksum(LPCSTR path);
