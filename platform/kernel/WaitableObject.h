#pragma once
// A kernel object that WaitForSingleObject, WaitForMultipleObjects and
// MsgWaitForMultipleObjects can wait on.
//
// Every waitable object of the process keeps its state under one lock
// (StateLock), and every waiter sleeps on one condition. This makes a wait on
// several objects of different kinds (wait-all included) one atomic check, at
// the price of waking all waiters on each change: the program has tens of
// waiting threads, not thousands. An area that adds a waitable kind changes
// its state only while holding StateLock() and calls WakeWaiters() after.

#include <mutex>

#include "platform/base/WinTypes.h"
#include "platform/kernel/KernelObject.h"

namespace platform {

class WaitableObject : public KernelObject {
 public:
  enum class Take { NotReady, Taken, TakenAbandoned };

  // The lock that guards the state of every waitable object and every
  // thread message queue.
  static std::unique_lock<std::mutex> StateLock();
  // Wakes every waiting thread so that it checks its objects again; call it
  // after a state change (with or without StateLock held).
  static void WakeWaiters();
  // Sleeps on the common condition until woken or until `milliseconds` pass
  // (INFINITE for no limit); `lock` must hold StateLock.
  static void SleepOnState(std::unique_lock<std::mutex>& lock, DWORD milliseconds);

  // With StateLock held: whether a wait by thread `threadId` would be
  // satisfied now, without changing anything.
  virtual bool IsSignalled(DWORD threadId) const = 0;
  // With StateLock held and IsSignalled true: the side effect of a satisfied
  // wait (reset an auto-reset event, take a semaphore count, own a mutex).
  // Returns true when the object was abandoned (a mutex whose owner ended).
  virtual bool Acquire(DWORD threadId) { (void)threadId; return false; }

  // Objects whose state lives outside this process (a mutex shared between
  // processes) cannot be checked under StateLock alone: they are polled.
  virtual bool IsPolled() const { return false; }
  // Polled objects only: try to take the object without blocking.
  virtual Take TryTake(DWORD threadId) { (void)threadId; return Take::NotReady; }
  // Polled objects only: give back what TryTake took (wait-all that failed).
  virtual void Untake(DWORD threadId) { (void)threadId; }
  // Polled objects only: a wait on this object alone, blocking in the
  // object's own primitive. Returns WAIT_OBJECT_0, WAIT_ABANDONED,
  // WAIT_TIMEOUT or WAIT_FAILED.
  virtual DWORD WaitAlone(DWORD milliseconds) { (void)milliseconds; return 0xFFFFFFFFu; }
};

}  // namespace platform
