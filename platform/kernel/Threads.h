#pragma once
// Threads, their priorities and names, and thread-local storage.

#include "platform/base/WinTypes.h"
#include "platform/kernel/Synch.h"

using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID parameter);

constexpr DWORD CREATE_SUSPENDED = 0x00000004u;
constexpr DWORD STACK_SIZE_PARAM_IS_A_RESERVATION = 0x00010000u;
constexpr DWORD STILL_ACTIVE = 259;

constexpr int THREAD_PRIORITY_IDLE = -15;
constexpr int THREAD_PRIORITY_LOWEST = -2;
constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
constexpr int THREAD_PRIORITY_NORMAL = 0;
constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
constexpr int THREAD_PRIORITY_HIGHEST = 2;
constexpr int THREAD_PRIORITY_TIME_CRITICAL = 15;
constexpr int THREAD_PRIORITY_ERROR_RETURN = 0x7FFFFFFF;

constexpr DWORD TLS_OUT_OF_INDEXES = 0xFFFFFFFFu;

HANDLE CreateThread(LPSECURITY_ATTRIBUTES attributes, SIZE_T stackSize, LPTHREAD_START_ROUTINE start, LPVOID parameter,
                    DWORD creationFlags, LPDWORD threadId);
// Returns the previous suspend count, or (DWORD)-1 on failure. A thread is
// only held back before it first runs: Linux cannot stop a running thread
// safely from outside, so SuspendThread on a running thread only counts, and
// the thread runs on.
DWORD ResumeThread(HANDLE thread);
DWORD SuspendThread(HANDLE thread);
[[noreturn]] void ExitThread(DWORD exitCode);
BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);
// A thread cannot be killed safely from outside on Linux: always FALSE with
// ERROR_NOT_SUPPORTED. Threads are asked to end (an event, WM_QUIT).
BOOL TerminateThread(HANDLE thread, DWORD exitCode);
DWORD GetCurrentThreadId();
// The pseudo handle that always means the calling thread.
HANDLE GetCurrentThread();
DWORD GetCurrentProcessId();
DWORD GetThreadId(HANDLE thread);

// The value is kept as given; the scheduler is told a matching nice value
// where the user may set it. Lowering a thread is not always undoable
// without privileges, which never makes the call fail.
BOOL SetThreadPriority(HANDLE thread, int priority);
int GetThreadPriority(HANDLE thread);

// The program keeps each thread's full name; the kernel sees its first 15
// bytes (cut at a character boundary). FALSE with ERROR_INVALID_THREAD_ID for
// a thread this program does not know.
BOOL SetThreadName(DWORD threadId, LPCSTR name);
// The full name; "" for a known thread without one; null for an unknown id.
// The text stays valid until the thread's name changes or the thread ends
// and its handles are closed.
LPCSTR GetThreadName(DWORD threadId);

namespace platform {

// Thread names are also kept in a fixed table that a fault handler reads
// without locks or allocation (the thread that faulted may hold the thread
// list's lock, or the allocator's). Null forgets the thread. Names longer
// than the table's 127 bytes are cut at a character boundary.
void KeepThreadNameForFaults(DWORD threadId, LPCSTR name);
// Copies the kept name into `out` (always terminated); false when the
// table holds none for the thread.
bool CopyThreadNameForFaults(DWORD threadId, char* out, size_t size);

}  // namespace platform

DWORD TlsAlloc();
BOOL TlsFree(DWORD index);
LPVOID TlsGetValue(DWORD index);
BOOL TlsSetValue(DWORD index, LPVOID value);
