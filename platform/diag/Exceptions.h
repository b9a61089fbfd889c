#pragma once
// Faults as the program's exception filters expect them: an exception record
// and a processor context, handed to first-chance (vectored) handlers, to the
// calling thread's own filter and to the process's unhandled-exception filter.
//
// Here a fault is a signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) or a
// call of std::terminate, caught on an alternate signal stack. A faulted
// thread cannot be resumed safely, so no disposition continues execution:
// after the filters have run, the process ends with the signal's default
// action (or abort for std::terminate).

#include <string>

#include "platform/base/WinTypes.h"

constexpr DWORD EXCEPTION_GUARD_PAGE = 0x80000001u;
constexpr DWORD EXCEPTION_DATATYPE_MISALIGNMENT = 0x80000002u;
constexpr DWORD EXCEPTION_BREAKPOINT = 0x80000003u;
constexpr DWORD EXCEPTION_SINGLE_STEP = 0x80000004u;
constexpr DWORD EXCEPTION_ACCESS_VIOLATION = 0xC0000005u;
constexpr DWORD EXCEPTION_IN_PAGE_ERROR = 0xC0000006u;
constexpr DWORD EXCEPTION_INVALID_HANDLE = 0xC0000008u;
constexpr DWORD EXCEPTION_ILLEGAL_INSTRUCTION = 0xC000001Du;
constexpr DWORD EXCEPTION_NONCONTINUABLE_EXCEPTION = 0xC0000025u;
constexpr DWORD EXCEPTION_INVALID_DISPOSITION = 0xC0000026u;
constexpr DWORD EXCEPTION_ARRAY_BOUNDS_EXCEEDED = 0xC000008Cu;
constexpr DWORD EXCEPTION_FLT_DENORMAL_OPERAND = 0xC000008Du;
constexpr DWORD EXCEPTION_FLT_DIVIDE_BY_ZERO = 0xC000008Eu;
constexpr DWORD EXCEPTION_FLT_INEXACT_RESULT = 0xC000008Fu;
constexpr DWORD EXCEPTION_FLT_INVALID_OPERATION = 0xC0000090u;
constexpr DWORD EXCEPTION_FLT_OVERFLOW = 0xC0000091u;
constexpr DWORD EXCEPTION_FLT_STACK_CHECK = 0xC0000092u;
constexpr DWORD EXCEPTION_FLT_UNDERFLOW = 0xC0000093u;
constexpr DWORD EXCEPTION_INT_DIVIDE_BY_ZERO = 0xC0000094u;
constexpr DWORD EXCEPTION_INT_OVERFLOW = 0xC0000095u;
constexpr DWORD EXCEPTION_PRIV_INSTRUCTION = 0xC0000096u;
constexpr DWORD EXCEPTION_STACK_OVERFLOW = 0xC00000FDu;
// abort() and std::terminate have no code of their own on the original
// platform; these two stand for them.
constexpr DWORD STATUS_FATAL_APP_EXIT = 0x40000015u;
constexpr DWORD STATUS_UNHANDLED_CXX_EXCEPTION = 0xE06D7363u;

constexpr DWORD EXCEPTION_NONCONTINUABLE = 0x1u;
constexpr DWORD EXCEPTION_MAXIMUM_PARAMETERS = 15;

constexpr LONG EXCEPTION_EXECUTE_HANDLER = 1;
constexpr LONG EXCEPTION_CONTINUE_SEARCH = 0;
constexpr LONG EXCEPTION_CONTINUE_EXECUTION = -1;

struct EXCEPTION_RECORD {
  DWORD ExceptionCode;
  DWORD ExceptionFlags;
  EXCEPTION_RECORD* ExceptionRecord;
  PVOID ExceptionAddress;
  DWORD NumberParameters;
  ULONG_PTR ExceptionInformation[EXCEPTION_MAXIMUM_PARAMETERS];
};
using PEXCEPTION_RECORD = EXCEPTION_RECORD*;

constexpr DWORD CONTEXT_CONTROL = 0x00100001u;
constexpr DWORD CONTEXT_INTEGER = 0x00100002u;
constexpr DWORD CONTEXT_FULL = CONTEXT_CONTROL | CONTEXT_INTEGER;

// The general registers of an x86-64 processor (zero elsewhere, apart from
// the instruction, stack and frame pointers where the processor has them).
struct CONTEXT {
  DWORD ContextFlags;
  DWORD EFlags;
  DWORD64 Rax, Rbx, Rcx, Rdx, Rsi, Rdi, Rbp, Rsp;
  DWORD64 R8, R9, R10, R11, R12, R13, R14, R15;
  DWORD64 Rip;
};
using PCONTEXT = CONTEXT*;

struct EXCEPTION_POINTERS {
  PEXCEPTION_RECORD ExceptionRecord;
  PCONTEXT ContextRecord;
};
using PEXCEPTION_POINTERS = EXCEPTION_POINTERS*;
using LPEXCEPTION_POINTERS = EXCEPTION_POINTERS*;

using PTOP_LEVEL_EXCEPTION_FILTER = LONG (*)(EXCEPTION_POINTERS* pointers);
using LPTOP_LEVEL_EXCEPTION_FILTER = PTOP_LEVEL_EXCEPTION_FILTER;
using PVECTORED_EXCEPTION_HANDLER = LONG (*)(EXCEPTION_POINTERS* pointers);

// Installing the first filter or handler also installs the fault catchers
// for the process and an alternate signal stack for the calling thread.
LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter);
// Handlers run first, in order (`first` puts one in front), on the faulting
// thread, before any other filter; their answer is not used.
PVOID AddVectoredExceptionHandler(ULONG first, PVECTORED_EXCEPTION_HANDLER handler);
ULONG RemoveVectoredExceptionHandler(PVOID handle);

// The program's handler of calls of pure virtual functions. The C++
// runtime's hook (__cxa_pure_virtual) calls it when one is set; when none is
// set, or it returns, the runtime's message is printed and the call ends as
// std::terminate does. Returns the former handler.
using _purecall_handler = void (*)();
_purecall_handler _set_purecall_handler(_purecall_handler handler);
_purecall_handler _get_purecall_handler();

// The caller's registers: its instruction pointer (just after this call),
// its stack and frame pointers.
void RtlCaptureContext(CONTEXT* context);

// Only the calling process: copies what is readable of [address, +size)
// without faulting; FALSE with ERROR_PARTIAL_COPY when not all of it is.
BOOL ReadProcessMemory(HANDLE process, LPCVOID address, LPVOID buffer, SIZE_T size, SIZE_T* bytesRead);

namespace platform {

// The calling thread's own exception frame: asked after the vectored
// handlers and before the unhandled-exception filter. Null removes it.
using ThreadFaultFilter = LONG (*)(void* owner, DWORD code, EXCEPTION_POINTERS* pointers);
void SetThreadFaultFilter(ThreadFaultFilter filter, void* owner);

// Seconds within which a faulted process ends whatever its handlers run
// into: armed before anything else of the fault is handled (the stack walk
// and the vectored handlers may wait on the loader's or the unwinder's lock
// that the faulted code held). 0, the default, arms nothing.
void SetFaultDeadline(unsigned seconds);

// Gives the calling thread an alternate signal stack, so that a stack
// overflow is still reported; freed when the scope ends. A thread that
// already has one keeps it.
class AltSignalStack {
 public:
  AltSignalStack();
  ~AltSignalStack();
  AltSignalStack(const AltSignalStack&) = delete;
  AltSignalStack& operator=(const AltSignalStack&) = delete;

 private:
  void* stack_ = nullptr;
};

// The return addresses of the call stack. With the context of the fault
// being handled on this thread, the stack at the fault (its first entry the
// faulting instruction); otherwise the stack of the caller. Returns the
// number of entries filled.
int CaptureCallStack(const CONTEXT* context, DWORD64* frames, int count);

// A readable text for the codes that have no name of their own on this
// platform (abort, std::terminate); null for the others.
LPCSTR FaultCodeText(DWORD code);

// The exception being handled (inside a catch block or std::terminate):
// its type, readable, and its text when it is a std::exception; empty when
// there is none.
std::string DescribeCurrentException();

}  // namespace platform
