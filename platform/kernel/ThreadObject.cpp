/*
 * Keeps a shared record of a thread until it ends and publishes it in a registry by kernel id. A
 * thread made by Start registers itself and opens its queue before Start returns, then holds while
 * its suspend count is above zero, and only then runs its routine. A thread-local holder owns the
 * record on the thread's side; its destructor leads to Finish, which drops the registry entry,
 * stores the exit code and closes the queue. The registry's lock covers the map and the names,
 * StateLock the run state; neither is taken here while the other is held.
 */
#include "platform/kernel/ThreadObject.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <cerrno>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "platform/kernel/Errors.h"
#include "platform/kernel/MessageQueue.h"
#include "platform/kernel/Threads.h"

namespace platform {

namespace {

// The kernel keeps 15 bytes of a thread name.
constexpr size_t kKernelNameBytes = 15;
constexpr DWORD kMaximumSuspendCount = 127;

struct Registry {
  std::mutex mutex;
  // Owning pointers: a running thread's record survives even when no handle to it is left.
  std::unordered_map<DWORD, std::shared_ptr<ThreadObject>> live;
};

Registry& TheRegistry() {
  // Never deleted, so a thread that ends while statics are being destroyed can still unregister.
  static Registry* registry = new Registry;
  return *registry;
}

// The calling thread's record; its destructor runs when the thread ends,
// by return or by ExitThread, and marks the record ended.
struct CurrentThread {
  std::shared_ptr<ThreadObject> object;
  // Stays 0 for a thread not made by Start, unless ExitThread sets it: its return value is not
  // seen here.
  DWORD exitCode = 0;
  ~CurrentThread();
};

thread_local CurrentThread t_current;

int NiceValue(int priority);

// Time-critical threads ask for real-time scheduling, which the user may be
// allowed (RLIMIT_RTPRIO); otherwise, and for every other priority, the
// nice value, as far down as the user may set it. Raising needs a privilege
// the program rarely has; the priority is kept as given either way.
void ApplySchedulerPriority(pid_t threadId, int priority) {
  sched_param param{};
  if (priority == THREAD_PRIORITY_TIME_CRITICAL) {
    rlimit limit{};
    const int lowest = sched_get_priority_min(SCHED_FIFO);
    int wanted = lowest;
    // A limit of 20 asks for priority 20; a limit of zero or infinity leaves the lowest real-time
    // priority as the request.
    if (getrlimit(RLIMIT_RTPRIO, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur > 0)
      wanted = std::max(lowest, static_cast<int>(limit.rlim_cur));
    param.sched_priority = wanted;
    if (sched_setscheduler(threadId, SCHED_FIFO, &param) == 0) return;
    // Most desktops grant no real-time priority; saying so once is enough.
    static std::once_flag told;
    std::call_once(told, [] {
      OutputDebugString("threads: real-time scheduling is not allowed (RLIMIT_RTPRIO); time-critical threads run "
                        "at the highest normal priority the user may set\n");
    });
  } else if (sched_getscheduler(threadId) == SCHED_FIFO) {
    // The nice value has no effect under SCHED_FIFO, so the thread must return to SCHED_OTHER
    // first, which accepts only priority 0.
    param.sched_priority = 0;
    sched_setscheduler(threadId, SCHED_OTHER, &param);
  }
  const int nice = NiceValue(priority);
  if (setpriority(PRIO_PROCESS, static_cast<id_t>(threadId), nice) == 0) return;
  // The highest the user may set: the soft nice limit allows down to
  // 20 - rlim_cur; never lower the thread on the way.
  rlimit limit{};
  if (getrlimit(RLIMIT_NICE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur == 0) return;
  // With a limit of 25 the floor is 20 - 25 = -5, so a wish for -10 becomes -5. Capping the limit
  // at 40 keeps the result at -20 or above.
  const int allowed = std::max(nice, 20 - static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 40)));
  // -1 is a valid nice value as well as the error return, so only errno tells them apart.
  errno = 0;
  const int current = getpriority(PRIO_PROCESS, static_cast<id_t>(threadId));
  if (errno == 0 && allowed < current) setpriority(PRIO_PROCESS, static_cast<id_t>(threadId), allowed);
}

int NiceValue(int priority) {
  switch (priority) {
    case THREAD_PRIORITY_IDLE:
      return 19;
    case THREAD_PRIORITY_LOWEST:
      return 10;
    case THREAD_PRIORITY_BELOW_NORMAL:
      return 5;
    case THREAD_PRIORITY_ABOVE_NORMAL:
      return -5;
    case THREAD_PRIORITY_HIGHEST:
      return -10;
    case THREAD_PRIORITY_TIME_CRITICAL:
      return -15;
    default:
      return 0;
  }
}

// Needed apart from NiceValue, whose default would quietly treat an unknown value as normal.
bool IsPriority(int priority) {
  switch (priority) {
    case THREAD_PRIORITY_IDLE:
    case THREAD_PRIORITY_LOWEST:
    case THREAD_PRIORITY_BELOW_NORMAL:
    case THREAD_PRIORITY_NORMAL:
    case THREAD_PRIORITY_ABOVE_NORMAL:
    case THREAD_PRIORITY_HIGHEST:
    case THREAD_PRIORITY_TIME_CRITICAL:
      return true;
    default:
      return false;
  }
}

// The first 15 bytes of a UTF-8 name, not cutting a character in two.
std::string KernelName(const std::string& name) {
  if (name.size() <= kKernelNameBytes) return name;
  // With 14 ASCII bytes and then a two-byte character, byte 15 is a continuation byte, so end
  // steps back to 14 and the whole character is dropped.
  size_t end = kKernelNameBytes;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  return name.substr(0, end);
}

void TellKernelName(DWORD threadId, const std::string& name) {
  std::string path = "/proc/self/task/" + std::to_string(threadId) + "/comm";
  int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  // A failure here costs only the kernel's short copy; the record has the full name already.
  if (fd < 0) return;
  std::string shortName = KernelName(name);
  ssize_t written = write(fd, shortName.data(), shortName.size());
  (void)written;
  close(fd);
}

}  // namespace

// Carries the start arguments to the new thread. As a friend of ThreadObject it also gives
// CurrentThread, through End, its way to the private Finish.
struct ThreadStart {
  static void End(ThreadObject& object, DWORD exitCode) { object.Finish(exitCode); }

  std::shared_ptr<ThreadObject> object;
  LPTHREAD_START_ROUTINE start;
  LPVOID parameter;

  static void* Run(void* argument) {
    // The new thread owns the block from here on; Start deletes it only when no thread was
    // created.
    std::unique_ptr<ThreadStart> self(static_cast<ThreadStart*>(argument));
    // Set before anything else, so that Current() finds this record and does not make a second
    // one.
    t_current.object = self->object;
    // The queue exists before the creator can post to it.
    self->object->Register(static_cast<DWORD>(gettid()), true);
    // Must follow Register: Start waits for the registration even when the thread is suspended,
    // and the creator could not call Resume before Start returns.
    self->object->WaitWhileSuspended();
    LPTHREAD_START_ROUTINE start = self->start;
    LPVOID parameter = self->parameter;
    // Freed before the routine runs, which may last as long as the process or leave through
    // ExitThread.
    self.reset();
    // ExitThread never comes back to this assignment, so the code it stored stands.
    t_current.exitCode = start(parameter);
    return nullptr;
  }
};

CurrentThread::~CurrentThread() {
  if (object) ThreadStart::End(*object, exitCode);
}

ThreadObject::ThreadObject(DWORD threadId) : threadId_(threadId) {}

ThreadObject::~ThreadObject() = default;

std::shared_ptr<ThreadObject> ThreadObject::Current() {
  if (!t_current.object) {
    // The id is 0 until Register fills it in. No queue is made here; EnsureQueue adds one on
    // demand.
    auto object = std::make_shared<ThreadObject>(0);
    t_current.object = object;
    object->Register(static_cast<DWORD>(gettid()), false);
  }
  return t_current.object;
}

std::shared_ptr<ThreadObject> ThreadObject::Find(DWORD threadId) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  auto it = registry.live.find(threadId);
  return it == registry.live.end() ? nullptr : it->second;
}

std::shared_ptr<ThreadObject> ThreadObject::Start(SIZE_T stackSize, LPTHREAD_START_ROUTINE start, LPVOID parameter,
                                                  bool suspended) {
  auto object = std::make_shared<ThreadObject>(0);
  // Set before the thread exists, so no lock is needed and the thread cannot slip past the hold.
  object->suspendCount_ = suspended ? 1 : 0;

  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  // Nothing joins the thread; its end is seen through the record, which outlives it while a handle
  // or pointer remains.
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  if (stackSize > 0) {
    SIZE_T minimum = static_cast<SIZE_T>(PTHREAD_STACK_MIN);
    // pthread_attr_setstacksize refuses sizes below the minimum, so small requests are raised to
    // it; 0 keeps the system default.
    pthread_attr_setstacksize(&attributes, std::max(stackSize, minimum));
  }
  auto* block = new ThreadStart{object, start, parameter};
  pthread_t thread;
  int result = pthread_create(&thread, &attributes, &ThreadStart::Run, block);
  pthread_attr_destroy(&attributes);
  if (result != 0) {
    delete block;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // The id is the kernel's, known once the thread runs its first lines.
  auto lock = StateLock();
  while (!object->started_) SleepOnState(lock, INFINITE);
  return object;
}

void ThreadObject::SetCurrentExitCode(DWORD exitCode) {
  // Makes a record if the thread has none, since without one the destructor would have nowhere to
  // report the code.
  Current();
  t_current.exitCode = exitCode;
}

// Runs on the thread being registered. The object must already be owned by a shared_ptr, as
// shared_from_this requires. The queue and started_ change under one lock, so Start cannot return
// a record whose queue is still missing.
void ThreadObject::Register(DWORD threadId, bool withQueue) {
  {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    threadId_ = threadId;
    registry.live[threadId] = shared_from_this();
  }
  auto lock = StateLock();
  if (withQueue) queue_ = std::make_shared<MessageQueue>(threadId);
  started_ = true;
  WakeWaiters();
}

void ThreadObject::Finish(DWORD exitCode) {
  std::shared_ptr<MessageQueue> queue;
  {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto it = registry.live.find(threadId_);
    // Removes only this record's own entry; one that another record holds under the same id stays,
    // together with its kept name.
    if (it != registry.live.end() && it->second.get() == this) {
      registry.live.erase(it);
      platform::KeepThreadNameForFaults(threadId_, nullptr);
    }
  }
  {
    auto lock = StateLock();
    ended_ = true;
    exitCode_ = exitCode;
    // Taken out under the lock but closed after it is released. With ended_ set, EnsureQueue
    // cannot make a replacement.
    queue = std::move(queue_);
  }
  if (queue) queue->Close();
  WakeWaiters();
}

void ThreadObject::WaitWhileSuspended() {
  auto lock = StateLock();
  while (suspendCount_ > 0) SleepOnState(lock, INFINITE);
}

bool ThreadObject::IsSignalled(DWORD) const { return ended_; }

// STILL_ACTIVE until Finish runs, so a thread that really exits with 259 looks the same by its
// code alone.
DWORD ThreadObject::ExitCode() const {
  auto lock = StateLock();
  return exitCode_;
}

DWORD ThreadObject::Suspend() {
  auto lock = StateLock();
  // At 127 the count stays as it is and the call fails; below that the previous count is returned.
  if (suspendCount_ >= kMaximumSuspendCount) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return static_cast<DWORD>(-1);
  }
  return suspendCount_++;
}

DWORD ThreadObject::Resume() {
  auto lock = StateLock();
  DWORD previous = suspendCount_;
  // From a count of 2, the first call returns 2 and the thread stays held; the second returns 1
  // and releases it. At 0 nothing changes.
  if (suspendCount_ > 0 && --suspendCount_ == 0) WakeWaiters();
  return previous;
}

int ThreadObject::Priority() const {
  auto lock = StateLock();
  return priority_;
}

bool ThreadObject::SetPriority(int priority) {
  if (!IsPriority(priority)) return false;
  DWORD threadId;
  {
    auto lock = StateLock();
    priority_ = priority;
    threadId = threadId_;
  }
  // Done outside the lock and with no result: a refusal by the scheduler leaves the stored
  // priority as asked.
  ApplySchedulerPriority(static_cast<pid_t>(threadId), priority);
  return true;
}

void ThreadObject::SetName(const std::string& name) {
  {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // The record and the fault table change under one lock, so two concurrent renames cannot leave
    // them with different names.
    name_ = name;
    platform::KeepThreadNameForFaults(threadId_, name.c_str());
  }
  TellKernelName(threadId_, name);
}

const char* ThreadObject::Name() const {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  return name_.c_str();
}

std::shared_ptr<MessageQueue> ThreadObject::Queue() const {
  auto lock = StateLock();
  return queue_;
}

std::shared_ptr<MessageQueue> ThreadObject::EnsureQueue() {
  auto lock = StateLock();
  // After the thread has ended the result is null, so callers must check it.
  if (!queue_ && !ended_) queue_ = std::make_shared<MessageQueue>(threadId_);
  return queue_;
}

}  // namespace platform
