/*
 * Runs waits on one or more kernel objects, with an optional extra input that can end the wait
 * too. Handles are first resolved to shared pointers, then a loop under StateLock tries to take
 * the objects, asks the input, checks the deadline and sleeps. Holding the lock from the check to
 * the sleep keeps a state change made under it from slipping in between. Polled objects can change
 * without a wake-up, so they shorten each sleep.
 */
#include "platform/kernel/WaitEngine.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "platform/kernel/HandleTable.h"
#include "platform/kernel/Synch.h"
#include "platform/kernel/ThreadObject.h"
#include "platform/kernel/Threads.h"
#include "platform/kernel/WaitableObject.h"

namespace platform {

namespace {

using SteadyClock = std::chrono::steady_clock;
using Objects = std::vector<std::shared_ptr<WaitableObject>>;

// Objects living in another process's reach are looked at this often while
// a wait has to poll them.
constexpr DWORD kPollMilliseconds = 2;

std::shared_ptr<WaitableObject> Resolve(HANDLE handle) {
  if (handle == GetCurrentThread()) return ThreadObject::Current();
  return HandleTable::LookupAs<WaitableObject>(handle);
}

// The lowest ready index wins. Polled objects are tested and taken in one call; for the others
// StateLock keeps IsSignalled true until Acquire.
DWORD TakeAny(const Objects& objects, DWORD threadId) {
  for (size_t i = 0; i < objects.size(); ++i) {
    WaitableObject& object = *objects[i];
    if (object.IsPolled()) {
      WaitableObject::Take take = object.TryTake(threadId);
      if (take == WaitableObject::Take::Taken) return WAIT_OBJECT_0 + static_cast<DWORD>(i);
      if (take == WaitableObject::Take::TakenAbandoned) return WAIT_ABANDONED_0 + static_cast<DWORD>(i);
    } else if (object.IsSignalled(threadId)) {
      return (object.Acquire(threadId) ? WAIT_ABANDONED_0 : WAIT_OBJECT_0) + static_cast<DWORD>(i);
    }
  }
  return WAIT_TIMEOUT;
}

// All or nothing: local objects are checked first, then the polled ones are
// taken one by one and given back if one of them is busy.
DWORD TakeAll(const Objects& objects, DWORD threadId) {
  for (const auto& object : objects)
    if (!object->IsPolled() && !object->IsSignalled(threadId)) return WAIT_TIMEOUT;
  std::vector<size_t> taken;
  std::optional<size_t> abandoned;
  for (size_t i = 0; i < objects.size(); ++i) {
    if (!objects[i]->IsPolled()) continue;
    WaitableObject::Take take = objects[i]->TryTake(threadId);
    if (take == WaitableObject::Take::NotReady) {
      // Nothing local has been acquired yet, so giving back the polled objects undoes the whole
      // attempt.
      for (auto it = taken.rbegin(); it != taken.rend(); ++it) objects[*it]->Untake(threadId);
      return WAIT_TIMEOUT;
    }
    taken.push_back(i);
    if (take == WaitableObject::Take::TakenAbandoned && !abandoned) abandoned = i;
  }
  // The local objects checked at the top are still signalled, as StateLock was held throughout.
  // Polled objects are taken earlier, so if polled object 2 and local object 0 are both abandoned,
  // 2 is reported.
  for (size_t i = 0; i < objects.size(); ++i)
    if (!objects[i]->IsPolled() && objects[i]->Acquire(threadId) && !abandoned) abandoned = i;
  return abandoned ? WAIT_ABANDONED_0 + static_cast<DWORD>(*abandoned) : WAIT_OBJECT_0;
}

}  // namespace

DWORD WaitEngine::Wait(DWORD count, const HANDLE* handles, bool waitAll, DWORD milliseconds, WaitInput* input) {
  if (count > MAXIMUM_WAIT_OBJECTS || (count == 0 && !input) || (count > 0 && !handles)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  Objects objects;
  bool polled = false;
  for (DWORD i = 0; i < count; ++i) {
    auto object = Resolve(handles[i]);
    if (!object) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
    polled = polled || object->IsPolled();
    // The shared pointer keeps the object alive for the whole wait, even if its handle is closed
    // meanwhile.
    objects.push_back(std::move(object));
  }
  if (waitAll) {
    // One object twice in a wait-all cannot be satisfied in one step.
    for (size_t i = 0; i < objects.size(); ++i)
      for (size_t j = i + 1; j < objects.size(); ++j)
        if (objects[i] == objects[j]) {
          SetLastError(ERROR_INVALID_PARAMETER);
          return WAIT_FAILED;
        }
  }
  // A single polled object can block in its own primitive, without StateLock and without the
  // polling loop.
  if (objects.size() == 1 && polled && !input) return objects[0]->WaitAlone(milliseconds);

  const DWORD threadId = GetCurrentThreadId();
  // For INFINITE the deadline is not used. With 0 milliseconds the loop still makes one attempt
  // before it times out.
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(milliseconds == INFINITE ? 0 : milliseconds);
  auto lock = WaitableObject::StateLock();
  for (;;) {
    if (!objects.empty()) {
      DWORD result = waitAll ? TakeAll(objects, threadId) : TakeAny(objects, threadId);
      if (result != WAIT_TIMEOUT) return result;
    }
    // Objects come before the input when both are ready; with waitAll the input alone still ends
    // the wait.
    if (input && input->Ready()) return WAIT_OBJECT_0 + count;
    DWORD sleep = INFINITE;
    if (milliseconds != INFINITE) {
      auto now = SteadyClock::now();
      if (now >= deadline) return WAIT_TIMEOUT;
      // Rounded up: 0.4 ms left would otherwise become a sleep of 0 and the loop would spin until
      // the deadline.
      auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
      sleep = static_cast<DWORD>(left);
    }
    if (polled) sleep = std::min(sleep, kPollMilliseconds);
    if (input) sleep = std::min(sleep, input->SleepLimit());
    // A wake-up proves nothing by itself, so the loop checks everything again.
    WaitableObject::SleepOnState(lock, sleep);
  }
}

}  // namespace platform
