#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/kernel/HandleTable.h"
#include "platform/kernel/SharedMutex.h"
#include "platform/kernel/Synch.h"
#include "platform/kernel/ThreadObject.h"
#include "platform/kernel/Threads.h"
#include "platform/kernel/WaitEngine.h"
#include "platform/kernel/WaitableObject.h"

namespace {

using platform::HandleTable;
using platform::KernelObject;
using platform::WaitableObject;

class Event : public WaitableObject {
 public:
  Event(bool manualReset, bool signalled) : manualReset_(manualReset), signalled_(signalled) {}

  bool IsSignalled(DWORD) const override { return signalled_; }
  bool Acquire(DWORD) override {
    if (!manualReset_) signalled_ = false;
    return false;
  }
  void Set(bool signalled) { signalled_ = signalled; }

 private:
  const bool manualReset_;
  bool signalled_;
};

class Semaphore : public WaitableObject {
 public:
  Semaphore(LONG count, LONG maximum) : count_(count), maximum_(maximum) {}

  bool IsSignalled(DWORD) const override { return count_ > 0; }
  bool Acquire(DWORD) override {
    --count_;
    return false;
  }
  bool Release(LONG count, LONG& previous) {
    if (count <= 0 || count > maximum_ - count_) return false;
    previous = count_;
    count_ += count;
    return true;
  }

 private:
  LONG count_;
  const LONG maximum_;
};

class LocalMutex;

// The mutexes the calling thread owns; when the thread ends, they are
// abandoned, and their next owner is told so.
struct OwnedMutexes {
  std::vector<std::weak_ptr<LocalMutex>> mutexes;
  ~OwnedMutexes();
};
thread_local OwnedMutexes t_owned;
// Set once t_owned has gone. Thread-local objects made before it, and the
// main thread's static objects at exit, are destroyed later and may still
// take mutexes; those are not tracked, as the thread is ending. A plain
// flag, having no destructor, outlives every other thread-local object.
thread_local bool t_ownedGone = false;

class LocalMutex : public WaitableObject, public std::enable_shared_from_this<LocalMutex> {
 public:
  bool IsSignalled(DWORD threadId) const override { return owner_ == 0 || owner_ == threadId; }
  bool Acquire(DWORD threadId) override {
    if (owner_ == 0) {
      owner_ = threadId;
      if (!t_ownedGone) t_owned.mutexes.push_back(weak_from_this());
    }
    ++recursion_;
    bool abandoned = abandoned_;
    abandoned_ = false;
    return abandoned;
  }
  bool Release(DWORD threadId) {
    if (owner_ != threadId || recursion_ == 0) return false;
    if (--recursion_ == 0) {
      owner_ = 0;
      if (t_ownedGone) return true;
      auto& owned = t_owned.mutexes;
      owned.erase(std::remove_if(owned.begin(), owned.end(),
                                 [this](const auto& entry) { return entry.lock().get() == this; }),
                  owned.end());
    }
    return true;
  }
  void Abandon() {
    owner_ = 0;
    recursion_ = 0;
    abandoned_ = true;
  }

 private:
  DWORD owner_ = 0;
  DWORD recursion_ = 0;
  bool abandoned_ = false;
};

OwnedMutexes::~OwnedMutexes() {
  auto lock = WaitableObject::StateLock();
  t_ownedGone = true;
  for (auto& entry : mutexes)
    if (auto mutex = entry.lock()) mutex->Abandon();
  WaitableObject::WakeWaiters();
}

// Named events and semaphores of this process, and this process's handles
// on named mutexes. One name space for all kinds, as on the original.
struct NamedObjects {
  std::mutex mutex;
  std::map<std::string, std::weak_ptr<KernelObject>> objects;
};

NamedObjects& Names() {
  static NamedObjects* names = new NamedObjects;
  return *names;
}

// "Global\" and "Local\" only choose a session there; here every process of
// the user shares one name space.
std::string PlainName(LPCSTR name) {
  std::string text(name);
  for (const char* prefix : {"Global\\", "Local\\"})
    if (text.rfind(prefix, 0) == 0) return text.substr(std::char_traits<char>::length(prefix));
  return text;
}

// Creates or opens the named object of kind T. `make` builds a new one.
template <class T, class Make>
HANDLE CreateNamed(LPCSTR name, Make make) {
  if (!name || !*name) {
    auto object = make();
    if (!object) return nullptr;
    SetLastError(ERROR_SUCCESS);
    return HandleTable::Insert(std::move(object));
  }
  NamedObjects& names = Names();
  std::lock_guard lock(names.mutex);
  std::string key = PlainName(name);
  if (auto existing = names.objects[key].lock()) {
    if (!std::dynamic_pointer_cast<T>(existing)) {
      SetLastError(ERROR_INVALID_HANDLE);
      return nullptr;
    }
    HANDLE handle = HandleTable::Insert(existing);
    SetLastError(ERROR_ALREADY_EXISTS);
    return handle;
  }
  auto object = make();
  if (!object) return nullptr;
  names.objects[key] = object;
  return HandleTable::Insert(std::move(object));
}

template <class T>
HANDLE OpenNamed(LPCSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  NamedObjects& names = Names();
  std::lock_guard lock(names.mutex);
  auto it = names.objects.find(PlainName(name));
  auto existing = it == names.objects.end() ? nullptr : it->second.lock();
  if (!existing) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  if (!std::dynamic_pointer_cast<T>(existing)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return HandleTable::Insert(existing);
}

template <class T>
std::shared_ptr<T> Lookup(HANDLE handle) {
  auto object = HandleTable::LookupAs<T>(handle);
  if (!object) SetLastError(ERROR_INVALID_HANDLE);
  return object;
}

BOOL ChangeEvent(HANDLE handle, int change) {
  auto event = Lookup<Event>(handle);
  if (!event) return FALSE;
  {
    auto lock = WaitableObject::StateLock();
    if (change == 2) {
      // The threads waiting now are woken and get a moment to take the
      // event before it is reset; as on the original, a thread that is
      // between two waits may miss the pulse.
      event->Set(true);
      WaitableObject::WakeWaiters();
      WaitableObject::SleepOnState(lock, 2);
      event->Set(false);
      return TRUE;
    }
    event->Set(change == 1);
  }
  WaitableObject::WakeWaiters();
  return TRUE;
}

}  // namespace

HANDLE CreateMutex(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCSTR name) {
  if (!name || !*name) {
    auto mutex = std::make_shared<LocalMutex>();
    if (initialOwner) {
      auto lock = WaitableObject::StateLock();
      mutex->Acquire(GetCurrentThreadId());
    }
    SetLastError(ERROR_SUCCESS);
    return HandleTable::Insert(std::move(mutex));
  }
  bool created = false;
  HANDLE handle = CreateNamed<platform::SharedMutex>(name, [&]() -> std::shared_ptr<platform::SharedMutex> {
    auto mutex = platform::SharedMutex::Open(PlainName(name), true, created);
    if (mutex) SetLastError(created ? ERROR_SUCCESS : ERROR_ALREADY_EXISTS);
    return mutex;
  });
  // Ownership asked for a mutex that already existed is not given.
  if (handle && created && initialOwner) WaitForSingleObject(handle, INFINITE);
  if (handle) SetLastError(created ? ERROR_SUCCESS : ERROR_ALREADY_EXISTS);
  return handle;
}

HANDLE OpenMutex(DWORD, BOOL, LPCSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  bool created = false;
  HANDLE handle = CreateNamed<platform::SharedMutex>(name, [&]() -> std::shared_ptr<platform::SharedMutex> {
    auto mutex = platform::SharedMutex::Open(PlainName(name), false, created);
    return mutex;
  });
  if (handle) SetLastError(ERROR_SUCCESS);
  return handle;
}

BOOL ReleaseMutex(HANDLE handle) {
  auto object = HandleTable::Lookup(handle);
  if (auto shared = std::dynamic_pointer_cast<platform::SharedMutex>(object)) return shared->Release() ? TRUE : FALSE;
  auto mutex = std::dynamic_pointer_cast<LocalMutex>(object);
  if (!mutex) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  bool released;
  {
    auto lock = WaitableObject::StateLock();
    released = mutex->Release(GetCurrentThreadId());
  }
  if (!released) {
    SetLastError(ERROR_NOT_OWNER);
    return FALSE;
  }
  WaitableObject::WakeWaiters();
  return TRUE;
}

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCSTR name) {
  return CreateNamed<Event>(name, [&] { return std::make_shared<Event>(manualReset != FALSE, initialState != FALSE); });
}

HANDLE OpenEvent(DWORD, BOOL, LPCSTR name) { return OpenNamed<Event>(name); }

BOOL SetEvent(HANDLE event) { return ChangeEvent(event, 1); }

BOOL ResetEvent(HANDLE event) { return ChangeEvent(event, 0); }

BOOL PulseEvent(HANDLE event) { return ChangeEvent(event, 2); }

HANDLE CreateSemaphore(LPSECURITY_ATTRIBUTES, LONG initialCount, LONG maximumCount, LPCSTR name) {
  if (maximumCount <= 0 || initialCount < 0 || initialCount > maximumCount) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateNamed<Semaphore>(name, [&] { return std::make_shared<Semaphore>(initialCount, maximumCount); });
}

BOOL ReleaseSemaphore(HANDLE handle, LONG releaseCount, LPLONG previousCount) {
  auto semaphore = Lookup<Semaphore>(handle);
  if (!semaphore) return FALSE;
  LONG previous = 0;
  {
    auto lock = WaitableObject::StateLock();
    if (!semaphore->Release(releaseCount, previous)) {
      SetLastError(releaseCount <= 0 ? ERROR_INVALID_PARAMETER : ERROR_TOO_MANY_POSTS);
      return FALSE;
    }
  }
  if (previousCount) *previousCount = previous;
  WaitableObject::WakeWaiters();
  return TRUE;
}

HANDLE GetCurrentProcess() { return INVALID_HANDLE_VALUE; }

BOOL CloseHandle(HANDLE object) {
  // The pseudo handles of the current process and thread need no closing.
  if (object == GetCurrentProcess() || object == GetCurrentThread()) return TRUE;
  if (!HandleTable::Remove(object)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

// Only within this process: there is no other process's handle table.
BOOL DuplicateHandle(HANDLE sourceProcess, HANDLE source, HANDLE targetProcess, HANDLE* target, DWORD, BOOL,
                     DWORD options) {
  if (sourceProcess != GetCurrentProcess() || targetProcess != GetCurrentProcess() || !target) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::shared_ptr<KernelObject> object =
      source == GetCurrentThread() ? platform::ThreadObject::Current() : HandleTable::Lookup(source);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  *target = HandleTable::Insert(std::move(object));
  if (options & DUPLICATE_CLOSE_SOURCE) CloseHandle(source);
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds) {
  return platform::WaitEngine::Wait(1, &object, false, milliseconds, nullptr);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* objects, BOOL waitAll, DWORD milliseconds) {
  return platform::WaitEngine::Wait(count, objects, waitAll != FALSE, milliseconds, nullptr);
}
