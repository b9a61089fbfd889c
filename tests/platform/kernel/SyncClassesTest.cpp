/*
 * Takes each lock class on the test's own thread and then tries it from a second, short-lived
 * thread, because recursion would let the owner in and hide whether the lock excludes others.
 * Names built from the process id keep parallel runs of the tests apart.
 */
#include <string>
#include <thread>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/base/CResourceException.h"
#include "platform/kernel/Kernel.h"

namespace {

// Whether another thread can take `object` without waiting.
BOOL OtherThreadCanLock(CSyncObject& object) {
  // The lock's destructor gives back what it took, so the probe leaves the object as it found it.
  // The join comes before the return, so the result is complete when read.
  BOOL locked = FALSE;
  std::thread([&] {
    CSingleLock lock(&object);
    locked = lock.Lock(0);
  }).join();
  return locked;
}

TEST(CCriticalSection, IsRecursiveAndKeepsOtherThreadsOut) {
  CCriticalSection section;
  {
    CSingleLock outer(&section, TRUE);
    EXPECT_TRUE(outer.IsLocked());
    CSingleLock inner(&section, TRUE);
    EXPECT_TRUE(inner.IsLocked()) << "the owner locks again";
    BOOL entered = TRUE;
    std::thread([&] { entered = TryEnterCriticalSection(section); }).join();
    EXPECT_FALSE(entered);
    EXPECT_TRUE(inner.Unlock());
    EXPECT_FALSE(inner.IsLocked());
  }
  BOOL entered = FALSE;
  std::thread([&] {
    entered = TryEnterCriticalSection(section);
    if (entered) LeaveCriticalSection(section);
  }).join();
  EXPECT_TRUE(entered) << "the locks' destructors gave it back";
}

TEST(CMutex, NamedMutexesAreOneAndLocksEndWithTheirScope) {
  const std::string name = "lumira-sync-classes-" + std::to_string(::getpid());
  CMutex first(FALSE, name.c_str());
  CMutex second(FALSE, name.c_str());
  {
    // Closing this scope is what releases the mutex; the check after it relies on there being no
    // explicit Unlock.
    CSingleLock lock(&first);
    EXPECT_TRUE(lock.Lock(0));
    EXPECT_FALSE(OtherThreadCanLock(second)) << "the same mutex by another name object";
  }
  EXPECT_TRUE(OtherThreadCanLock(second));

  CMutex owned(TRUE);
  EXPECT_FALSE(OtherThreadCanLock(owned)) << "made owned by this thread";
  EXPECT_TRUE(owned.Unlock());
  EXPECT_FALSE(owned.Unlock()) << "not held any more";

  // The helper thread ends without unlocking, and the next Lock must still succeed instead of
  // timing out.
  CMutex left;
  std::thread([&] { EXPECT_TRUE(left.Lock(0)); }).join();
  EXPECT_TRUE(left.Lock(0)) << "a mutex whose owner ended counts as had";
  EXPECT_TRUE(left.Unlock());
}

TEST(CMutex, ANameTakenByAnotherKindIsAResourceFailure) {
  const std::string name = "lumira-sync-kind-" + std::to_string(::getpid());
  // The event has to exist first, so that the constructor below finds its name in use.
  HANDLE event = CreateEvent(nullptr, TRUE, FALSE, name.c_str());
  ASSERT_NE(event, nullptr);
  bool thrown = false;
  try {
    CMutex mutex(FALSE, name.c_str());
  } catch (CException* e) {
    thrown = e->IsKindOf(RUNTIME_CLASS(CResourceException));
    e->Delete();
  }
  EXPECT_TRUE(thrown);
  CloseHandle(event);
}

}  // namespace
