/*
 * Exercises the Win32-style synchronisation calls: critical sections, interlocked arithmetic,
 * events, semaphores, mutexes, waits on several handles, and handle lifetime. A zero timeout
 * serves as a probe of the current state, but a successful probe also takes an auto-reset event, a
 * semaphore count or a mutex, so the order of the checks matters. Ownership is tested from helper
 * threads that are joined before their results are read.
 */
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/kernel/Kernel.h"

namespace {

// The hold count goes 1, 2, 1, 0 through enter, try-enter and two leaves. Another thread is
// refused at 2 and at 1, and gets in only at 0.
TEST(CriticalSection, IsRecursiveAndExcludesOtherThreads) {
  CRITICAL_SECTION section;
  InitializeCriticalSection(&section);
  EnterCriticalSection(&section);
  EXPECT_TRUE(TryEnterCriticalSection(&section));  // the owner enters again
  // Starts as neither TRUE nor FALSE, so the first check can pass only if the thread stored a
  // result.
  std::atomic<int> otherGot{-1};
  std::thread([&] { otherGot = TryEnterCriticalSection(&section); }).join();
  EXPECT_EQ(otherGot, FALSE);
  LeaveCriticalSection(&section);
  std::thread([&] { otherGot = TryEnterCriticalSection(&section); }).join();
  EXPECT_EQ(otherGot, FALSE) << "still held once";
  LeaveCriticalSection(&section);
  std::thread([&] {
    otherGot = TryEnterCriticalSection(&section);
    // Left by the same thread that entered, so the section is free when it is deleted.
    if (otherGot) LeaveCriticalSection(&section);
  }).join();
  EXPECT_EQ(otherGot, TRUE);
  DeleteCriticalSection(&section);
}

TEST(CriticalSection, GuardsACounterAcrossThreadsThroughLockGuard) {
  CRITICAL_SECTION section;
  ASSERT_TRUE(InitializeCriticalSectionAndSpinCount(&section, 4000));
  int counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 10000; ++i) {
        // The guard's type is deduced from the section, so CRITICAL_SECTION must offer lock() and
        // unlock() itself. The counter is a plain int, and this lock alone keeps its increments
        // from being lost.
        std::lock_guard lock(section);
        ++counter;
      }
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(counter, 40000);
  DeleteCriticalSection(&section);
}

TEST(Interlocked, OperationsReturnTheDocumentedValues) {
  // Increment and decrement return the new value, the exchange calls the old one. The value runs
  // 5, 6, 5, 9, 12, stays 12 when compared with 7, and becomes 1 when compared with 12.
  LONG value = 5;
  EXPECT_EQ(InterlockedIncrement(&value), 6);
  EXPECT_EQ(InterlockedDecrement(&value), 5);
  EXPECT_EQ(InterlockedExchange(&value, 9), 5);
  EXPECT_EQ(InterlockedExchangeAdd(&value, 3), 9);
  EXPECT_EQ(value, 12);
  EXPECT_EQ(InterlockedCompareExchange(&value, 1, 7), 12) << "no exchange when the comparand differs";
  EXPECT_EQ(value, 12);
  EXPECT_EQ(InterlockedCompareExchange(&value, 1, 12), 12);
  EXPECT_EQ(value, 1);
  int a = 0, b = 0;
  PVOID pointer = nullptr;
  // The usual way to publish a pointer once: a null result means this caller's pointer was stored,
  // while any other result is the pointer already there, which the caller must use instead.
  EXPECT_EQ(InterlockedCompareExchangePointer(&pointer, &a, nullptr), nullptr);
  EXPECT_EQ(InterlockedCompareExchangePointer(&pointer, &b, nullptr), &a) << "the loser of a race sees the winner";
  EXPECT_EQ(pointer, &a);
}

TEST(Interlocked, IncrementsFromManyThreadsAreNotLost) {
  LONG value = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 20000; ++i) InterlockedIncrement(&value);
    });
  for (auto& thread : threads) thread.join();
  // Four threads times 20000 increments. The plain read is sound because all the threads have been
  // joined.
  EXPECT_EQ(value, 80000);
}

TEST(Event, AutoAndManualResetAsWaitsSeeThem) {
  struct Case {
    const char* what;
    BOOL manual;
    bool secondWaitSucceeds;
  } cases[] = {
      {"an auto-reset event lets one wait through", FALSE, false},
      {"a manual-reset event stays signalled", TRUE, true},
  };
  for (const auto& c : cases) {
    // Both kinds start unsignalled, so the first wait must time out. After one SetEvent, the first
    // successful wait resets the auto-reset event, while the manual one lets the second wait
    // through too and is cleared only by ResetEvent.
    HANDLE event = CreateEvent(nullptr, c.manual, FALSE, nullptr);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT) << c.what;
    EXPECT_TRUE(SetEvent(event));
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0) << c.what;
    EXPECT_EQ(WaitForSingleObject(event, 0), c.secondWaitSucceeds ? WAIT_OBJECT_0 : WAIT_TIMEOUT) << c.what;
    EXPECT_TRUE(ResetEvent(event));
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT) << c.what;
    EXPECT_TRUE(CloseHandle(event));
  }
}

TEST(Event, SetFromAnotherThreadWakesAnInfiniteWait) {
  HANDLE event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  std::thread setter([&] {
    // Gives the main thread time to be really waiting. The result doesn't depend on it: an event
    // set early stays signalled until a wait takes it.
    Sleep(20);
    SetEvent(event);
  });
  EXPECT_EQ(WaitForSingleObject(event, INFINITE), WAIT_OBJECT_0);
  setter.join();
  CloseHandle(event);
}

TEST(Event, PulseReleasesAWaiterAndLeavesTheEventReset) {
  HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  // The start value means that the waiter has not finished, and it keeps the pulse loop going. The
  // waiter's own timeout of 5000 ms bounds the loop: if no pulse ever reached it, the result would
  // become WAIT_TIMEOUT and the check below would fail.
  std::atomic<DWORD> result{0xDEAD};
  std::thread waiter([&] { result = WaitForSingleObject(event, 5000); });
  // The waiter may not be waiting yet at the first pulse.
  while (result == 0xDEAD) {
    Sleep(30);
    PulseEvent(event);
  }
  waiter.join();
  EXPECT_EQ(result, WAIT_OBJECT_0);
  // The event is manual-reset, so a plain SetEvent would have left it signalled here; a pulse does
  // not.
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
  CloseHandle(event);
}

TEST(Event, NamedEventsAreSharedAndReportThatTheyExisted) {
  // The "Global\" prefix is not part of the identity: the same name without it reaches the same
  // object. Creating a name that exists still succeeds, and only the last error tells the two
  // outcomes apart, so it is read right after each call.
  HANDLE first = CreateEvent(nullptr, TRUE, FALSE, "Global\\kernel-test-event");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  HANDLE second = CreateEvent(nullptr, TRUE, FALSE, "kernel-test-event");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  HANDLE opened = OpenEvent(EVENT_ALL_ACCESS, FALSE, "kernel-test-event");
  ASSERT_NE(opened, nullptr);
  SetEvent(second);
  EXPECT_EQ(WaitForSingleObject(first, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(opened, 0), WAIT_OBJECT_0);
  // Events and semaphores share one set of names, so this neither opens the event nor makes a
  // second object beside it.
  EXPECT_EQ(CreateSemaphore(nullptr, 0, 1, "kernel-test-event"), nullptr) << "another kind of the same name";
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  // All three handles must go before the name is free; one left open would let the OpenEvent below
  // succeed.
  for (HANDLE h : {first, second, opened}) CloseHandle(h);
  EXPECT_EQ(OpenEvent(EVENT_ALL_ACCESS, FALSE, "kernel-test-event"), nullptr) << "gone with its last handle";
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(Semaphore, CountsWaitsAndRefusesToPassItsMaximum) {
  // The count starts at 1 of at most 3. One wait takes it to 0, the release of 2 makes it 2, the
  // next release of 2 is refused whole and leaves it at 2, and a release of 1 fills it to 3, which
  // the three waits at the end use up.
  HANDLE semaphore = CreateSemaphore(nullptr, 1, 3, nullptr);
  ASSERT_NE(semaphore, nullptr);
  EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_TIMEOUT);
  LONG previous = -1;
  EXPECT_TRUE(ReleaseSemaphore(semaphore, 2, &previous));
  EXPECT_EQ(previous, 0);
  EXPECT_FALSE(ReleaseSemaphore(semaphore, 2, &previous)) << "2 + 2 > 3";
  EXPECT_EQ(GetLastError(), ERROR_TOO_MANY_POSTS);
  EXPECT_TRUE(ReleaseSemaphore(semaphore, 1, &previous));
  EXPECT_EQ(previous, 2);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_TIMEOUT);
  CloseHandle(semaphore);
}

TEST(Semaphore, BadCountsAreRefused) {
  // In turn: a negative start, a start above the maximum, and a maximum of zero.
  struct Case {
    LONG initial, maximum;
  } cases[] = {{-1, 1}, {2, 1}, {0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(CreateSemaphore(nullptr, c.initial, c.maximum, nullptr), nullptr) << c.initial << "/" << c.maximum;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }
}

TEST(Mutex, IsRecursiveForItsOwnerAndOnlyTheOwnerReleases) {
  // Created owned, so the wait that follows is the second hold and two releases are needed before
  // another thread can take it.
  HANDLE mutex = CreateMutex(nullptr, TRUE, nullptr);
  ASSERT_NE(mutex, nullptr);
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
  DWORD otherWait = 0;
  BOOL otherRelease = TRUE;
  DWORD otherError = 0;
  std::thread([&] {
    otherWait = WaitForSingleObject(mutex, 0);
    otherRelease = ReleaseMutex(mutex);
    // The last error belongs to the thread that made the call, so it has to be fetched here and
    // not after the join.
    otherError = GetLastError();
  }).join();
  EXPECT_EQ(otherWait, WAIT_TIMEOUT);
  EXPECT_FALSE(otherRelease);
  EXPECT_EQ(otherError, ERROR_NOT_OWNER);
  EXPECT_TRUE(ReleaseMutex(mutex));
  EXPECT_TRUE(ReleaseMutex(mutex));
  EXPECT_FALSE(ReleaseMutex(mutex)) << "released more often than taken";
  std::thread([&] {
    otherWait = WaitForSingleObject(mutex, 0);
    ReleaseMutex(mutex);
  }).join();
  EXPECT_EQ(otherWait, WAIT_OBJECT_0);
  CloseHandle(mutex);
}

TEST(Mutex, HeldByAThreadThatEndsIsAbandoned) {
  HANDLE mutex = CreateMutex(nullptr, FALSE, nullptr);
  // The thread ends while it owns the mutex. The next waiter is given ownership all the same, but
  // is told by WAIT_ABANDONED that whatever the mutex guards may be half changed.
  std::thread([&] { EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0); }).join();
  EXPECT_EQ(WaitForSingleObject(mutex, 1000), WAIT_ABANDONED);
  EXPECT_TRUE(ReleaseMutex(mutex)) << "the new owner holds it";
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0) << "abandoned is told once";
  ReleaseMutex(mutex);
  CloseHandle(mutex);
}

// A thread-local object made before the thread's first mutex goes after
// the thread's mutex bookkeeping, as static objects go after the main
// thread's at exit; its destructor still takes and gives back a mutex.
struct LateMutexUser {
  // These point at the test's local variables, which outlive the thread because the test joins it.
  HANDLE mutex = nullptr;
  DWORD* wait = nullptr;
  BOOL* released = nullptr;
  ~LateMutexUser() {
    // A thread that never set a mutex has nothing to check.
    if (!mutex) return;
    *wait = WaitForSingleObject(mutex, 0);
    *released = ReleaseMutex(mutex);
  }
};
thread_local LateMutexUser t_lateUser;

TEST(Mutex, TakenAfterTheThreadsBookkeepingWentStillWorks) {
  HANDLE mutex = CreateMutex(nullptr, FALSE, nullptr);
  DWORD wait = 0;
  BOOL released = FALSE;
  std::thread([&] {
    // Touching the object here constructs it before the first wait below. Thread-local objects are
    // destroyed in reverse order of construction, so its destructor then runs last. With the wait
    // first, the destructor would run too early to test anything.
    t_lateUser.wait = &wait;
    t_lateUser.released = &released;
    t_lateUser.mutex = mutex;
    ASSERT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
    ReleaseMutex(mutex);
  }).join();
  // The join returns only after the thread's thread-local destructors have run, so both results
  // are in place.
  EXPECT_EQ(wait, WAIT_OBJECT_0);
  EXPECT_TRUE(released);
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0) << "free for the next thread";
  ReleaseMutex(mutex);
  CloseHandle(mutex);
}

TEST(WaitForMultipleObjects, WaitAnyReportsTheFirstSignalledIndex) {
  HANDLE events[3];
  for (HANDLE& e : events) e = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), WAIT_TIMEOUT);
  // Set in the order 2, 1, yet index 1 is reported: the position in the array decides, not which
  // was signalled first.
  SetEvent(events[2]);
  SetEvent(events[1]);
  EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), WAIT_OBJECT_0 + 1);
  for (HANDLE e : events) CloseHandle(e);
}

TEST(WaitForMultipleObjects, WaitAllTakesEverythingAtOnceOrNothing) {
  HANDLE autoEvent = CreateEvent(nullptr, FALSE, TRUE, nullptr);
  HANDLE semaphore = CreateSemaphore(nullptr, 0, 5, nullptr);
  HANDLE handles[] = {autoEvent, semaphore};
  EXPECT_EQ(WaitForMultipleObjects(2, handles, TRUE, 10), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(autoEvent, 0), WAIT_OBJECT_0) << "a failed wait-all took nothing";
  // The probe above consumed the auto-reset event, so it must be signalled again before the second
  // wait-all.
  SetEvent(autoEvent);

  std::thread releaser([&] {
    Sleep(20);
    ReleaseSemaphore(semaphore, 1, nullptr);
  });
  EXPECT_EQ(WaitForMultipleObjects(2, handles, TRUE, 5000), WAIT_OBJECT_0);
  releaser.join();
  EXPECT_EQ(WaitForSingleObject(autoEvent, 0), WAIT_TIMEOUT) << "the auto-reset event was taken";
  EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_TIMEOUT) << "the count was taken";
  for (HANDLE h : handles) CloseHandle(h);
}

TEST(WaitForMultipleObjects, ProducerAndConsumerOnMutexAndSemaphore) {
  // A queue whose readers wait for its lock and a waiting record at once.
  HANDLE mutex = CreateMutex(nullptr, FALSE, nullptr);
  // Counts the records in the queue, so a successful wait on it promises one to read.
  HANDLE records = CreateSemaphore(nullptr, 0, 0x7FFFFFFF, nullptr);
  std::vector<int> queue;
  std::vector<int> received;
  std::thread reader([&] {
    HANDLE both[] = {mutex, records};
    for (int i = 0; i < 200; ++i) {
      // Taking both in one wait keeps the reader from holding the lock while the queue is empty.
      // If it took the mutex first and then waited for a record, the producer could never get in
      // to add one.
      ASSERT_EQ(WaitForMultipleObjects(2, both, TRUE, 5000), WAIT_OBJECT_0);
      received.push_back(queue.front());
      queue.erase(queue.begin());
      ReleaseMutex(mutex);
    }
  });
  for (int i = 0; i < 200; ++i) {
    WaitForSingleObject(mutex, INFINITE);
    queue.push_back(i);
    // Released after the push and while the mutex is held, so the count never runs ahead of the
    // queue and front() always has an element.
    ReleaseSemaphore(records, 1, nullptr);
    ReleaseMutex(mutex);
  }
  reader.join();
  ASSERT_EQ(received.size(), 200u);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(received[i], i);
  CloseHandle(mutex);
  CloseHandle(records);
}

TEST(WaitForMultipleObjects, BadArgumentsFail) {
  HANDLE event = CreateEvent(nullptr, TRUE, TRUE, nullptr);
  HANDLE twice[] = {event, event};
  // Closed at once, and no other handle is created afterwards whose value could coincide with it.
  HANDLE closed = CreateEvent(nullptr, TRUE, TRUE, nullptr);
  CloseHandle(closed);
  HANDLE many[MAXIMUM_WAIT_OBJECTS + 1];
  // Every entry is the same valid event, which a wait-any accepts, so the count of one too many is
  // the only reason left for a refusal.
  for (HANDLE& h : many) h = event;
  struct Case {
    const char* what;
    DWORD count;
    const HANDLE* handles;
    BOOL all;
    DWORD error;
  } cases[] = {
      {"no handles", 0, twice, FALSE, ERROR_INVALID_PARAMETER},
      {"one object twice in a wait-all", 2, twice, TRUE, ERROR_INVALID_PARAMETER},
      {"more than 64 handles", MAXIMUM_WAIT_OBJECTS + 1, many, FALSE, ERROR_INVALID_PARAMETER},
      {"a closed handle", 1, &closed, FALSE, ERROR_INVALID_HANDLE},
  };
  for (const auto& c : cases) {
    // Cleared so that a code left by the previous case can't pass for this one's.
    SetLastError(0);
    EXPECT_EQ(WaitForMultipleObjects(c.count, c.handles, c.all, 0), WAIT_FAILED) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
  }
  EXPECT_EQ(WaitForMultipleObjects(2, twice, FALSE, 0), WAIT_OBJECT_0) << "twice is fine for wait-any";
  CloseHandle(event);
}

TEST(Handles, CloseAndDuplicate) {
  HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  HANDLE copy = nullptr;
  // The copy is a second handle with its own value to the same object. The object lasts until both
  // are closed, and closing one says nothing about the other.
  ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), event, GetCurrentProcess(), &copy, 0, FALSE,
                              DUPLICATE_SAME_ACCESS));
  EXPECT_NE(copy, event);
  EXPECT_TRUE(CloseHandle(event));
  EXPECT_TRUE(SetEvent(copy)) << "the copy keeps the object alive";
  EXPECT_EQ(WaitForSingleObject(copy, 0), WAIT_OBJECT_0);
  EXPECT_TRUE(CloseHandle(copy));
  EXPECT_FALSE(CloseHandle(copy));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(SetEvent(copy));
  EXPECT_FALSE(CloseHandle(nullptr));
  EXPECT_TRUE(CloseHandle(GetCurrentThread())) << "pseudo handles need no closing";
}

}  // namespace
