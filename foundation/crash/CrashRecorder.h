#pragma once
// The first-chance exception recorder: for the last 63 faults of any thread,
// the exception record, the registers and the call stack at the moment of
// the fault, so that the report can show the stack where the fault was.

#include "platform/diag/Exceptions.h"

struct TExceptionRecordCopy {
  EXCEPTION_RECORD record;
  CONTEXT context;
  DWORD64 stack[24];
};

constexpr int kExceptionRecordCount = 63;

void InstallExceptionRecorder();
void RemoveExceptionRecorder();
// The vectored handler: records the fault, always EXCEPTION_CONTINUE_SEARCH.
LONG RecordException(EXCEPTION_POINTERS* pointers);
// The latest record whose exception address is that of `pointers`.
bool FindExceptionRecord(const EXCEPTION_POINTERS* pointers, TExceptionRecordCopy& copy);
