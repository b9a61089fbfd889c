/*
 * Offers the Windows thread calls on top of ThreadObject. A handle is first resolved to a record
 * by ThreadOf, which sets the error for a bad one, and the record then does the work; the naming
 * calls go by thread id instead. Functions here turn a missing record into the failure value their
 * Windows counterparts use.
 */
#include "platform/kernel/Threads.h"

#include <pthread.h>
#include <unistd.h>

#include "platform/kernel/HandleTable.h"
#include "platform/kernel/ThreadObject.h"

namespace {

using platform::ThreadObject;

// Not an entry of the handle table, so ThreadOf must compare against it before any lookup.
const HANDLE kCurrentThread = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-2));

std::shared_ptr<ThreadObject> ThreadOf(HANDLE handle) {
  if (handle == kCurrentThread) return ThreadObject::Current();
  auto thread = platform::HandleTable::LookupAs<ThreadObject>(handle);
  if (!thread) SetLastError(ERROR_INVALID_HANDLE);
  return thread;
}

}  // namespace

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T stackSize, LPTHREAD_START_ROUTINE start, LPVOID parameter,
                    DWORD creationFlags, LPDWORD threadId) {
  if (!start) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto thread = ThreadObject::Start(stackSize, start, parameter, (creationFlags & CREATE_SUSPENDED) != 0);
  if (!thread) return nullptr;
  // Already known for a suspended thread too, because Start waits until the thread has registered.
  if (threadId) *threadId = thread->Id();
  return platform::HandleTable::Insert(thread);
}

DWORD ResumeThread(HANDLE handle) {
  auto thread = ThreadOf(handle);
  return thread ? thread->Resume() : static_cast<DWORD>(-1);
}

DWORD SuspendThread(HANDLE handle) {
  auto thread = ThreadOf(handle);
  return thread ? thread->Suspend() : static_cast<DWORD>(-1);
}

void ExitThread(DWORD exitCode) {
  // Stored first: pthread_exit does not return, and the thread-local destructors it runs read this
  // code.
  ThreadObject::SetCurrentExitCode(exitCode);
  pthread_exit(nullptr);
}

BOOL GetExitCodeThread(HANDLE handle, LPDWORD exitCode) {
  auto thread = ThreadOf(handle);
  if (!thread || !exitCode) {
    // With a bad handle ThreadOf has already set the error, which must not be overwritten.
    if (thread) SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *exitCode = thread->ExitCode();
  return TRUE;
}

BOOL TerminateThread(HANDLE, DWORD) {
  SetLastError(ERROR_NOT_SUPPORTED);
  return FALSE;
}

DWORD GetCurrentThreadId() { return static_cast<DWORD>(gettid()); }

HANDLE GetCurrentThread() { return kCurrentThread; }

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

DWORD GetThreadId(HANDLE handle) {
  auto thread = ThreadOf(handle);
  return thread ? thread->Id() : 0;
}

BOOL SetThreadPriority(HANDLE handle, int priority) {
  auto thread = ThreadOf(handle);
  if (!thread) return FALSE;
  if (!thread->SetPriority(priority)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}

int GetThreadPriority(HANDLE handle) {
  auto thread = ThreadOf(handle);
  return thread ? thread->Priority() : THREAD_PRIORITY_ERROR_RETURN;
}

BOOL SetThreadName(DWORD threadId, LPCSTR name) {
  // The calling thread gets a record if it has none; another thread must already be registered.
  auto thread = threadId == GetCurrentThreadId() ? ThreadObject::Current() : ThreadObject::Find(threadId);
  if (!thread) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  thread->SetName(name ? name : "");
  return TRUE;
}

LPCSTR GetThreadName(DWORD threadId) {
  // Only looks and creates nothing, so even the calling thread gets null before it has a record.
  auto thread = ThreadObject::Find(threadId);
  return thread ? thread->Name() : nullptr;
}
