#include "platform/kernel/SharedMutex.h"

#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>

#include "platform/kernel/Synch.h"

namespace platform {

// Which processes hold the block open, so that the last one removes the
// name, also when the others were killed without closing. Only touched under
// the block's file lock.
struct SharedMutex::Block {
  static constexpr int kProcesses = 128;
  struct User {
    int32_t pid;
    int32_t handles;
  };
  User users[kProcesses];
  pthread_mutex_t mutex;
};

namespace {

// A creator killed between sizing the block and making its mutex leaves
// zeros, which read as a plain mutex that never reports a dead owner; a
// made one is never all zeros (it is robust, shared and recursive). The
// block keeps its size, which programs of other versions that still run
// rely on.
bool IsUnmade(const pthread_mutex_t& mutex) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&mutex);
  for (size_t i = 0; i < sizeof mutex; ++i)
    if (bytes[i] != 0) return false;
  return true;
}

// Shared-memory names allow no '/' and are limited in length; everything but
// plain characters is escaped so that distinct names stay distinct.
std::string ShmName(const std::string& name) {
  std::string result = "/lumira-" + std::to_string(getuid()) + "-mutex-";
  for (unsigned char c : name) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                 c == '-' || c == '.';
    if (plain) {
      result += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      result += escaped;
    }
  }
  // A mutex name may be as long as a path, with every separator escaped; a
  // shared-memory name may not exceed NAME_MAX. Long names keep a readable
  // start and end in a hash of the whole, so distinct names stay distinct.
  constexpr size_t kLongest = 200;
  if (result.size() > kLongest) {
    uint64_t hash = 1469598103934665603ULL;
    for (unsigned char c : name) hash = (hash ^ c) * 1099511628211ULL;
    char digest[20];
    std::snprintf(digest, sizeof digest, "~%016llx", static_cast<unsigned long long>(hash));
    result.resize(kLongest - 17);
    result += digest;
  }
  return result;
}

bool InitMutex(pthread_mutex_t* mutex) {
  pthread_mutexattr_t attributes;
  if (pthread_mutexattr_init(&attributes) != 0) return false;
  bool ok = pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED) == 0 &&
            pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST) == 0 &&
            pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE) == 0 &&
            pthread_mutex_init(mutex, &attributes) == 0;
  pthread_mutexattr_destroy(&attributes);
  return ok;
}

DWORD ErrorFromErrno(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return ERROR_ACCESS_DENIED;
    case ENAMETOOLONG:
      return ERROR_FILENAME_EXCED_RANGE;
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOMEM:
    case ENOSPC:
      return ERROR_NOT_ENOUGH_MEMORY;
    default:
      return ERROR_GEN_FAILURE;
  }
}

// GCC marks a ThreadSanitizer build with a macro, clang only answers
// __has_feature.
#if defined(__SANITIZE_THREAD__)
#define LUMIRA_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define LUMIRA_THREAD_SANITIZER 1
#endif
#endif

// Takes `mutex` unless the monotonic `deadline` passes first.
#if defined(LUMIRA_THREAD_SANITIZER)
// The thread sanitizers of these tool chains (GCC 12, clang 14) have no
// interceptor for pthread_mutex_clocklock, so they never saw a lock taken by
// a bounded wait and called the matching ReleaseMutex an unlock of an
// unlocked mutex. GCC's
// pthread_mutex_timedlock interceptor in turn loses the mutex once an owner
// died, and announcing the lock by hand reports a dead owner as a double lock.
// Only pthread_mutex_trylock and pthread_mutex_lock are modelled fully, the
// abandoned case included, so sanitized builds poll with trylock, as waits on
// several objects do anyway; the results are the same, only the wake-up is
// later by up to a poll interval.
int LockBefore(pthread_mutex_t* mutex, const timespec& deadline) {
  constexpr long kPollNanoseconds = 1000000L;
  for (;;) {
    int result = pthread_mutex_trylock(mutex);
    if (result != EBUSY) return result;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    long long left = (static_cast<long long>(deadline.tv_sec) - now.tv_sec) * 1000000000LL + deadline.tv_nsec -
                     now.tv_nsec;
    if (left <= 0) return ETIMEDOUT;
    timespec pause{0, static_cast<long>(left < kPollNanoseconds ? left : kPollNanoseconds)};
    nanosleep(&pause, nullptr);
  }
}
#else
int LockBefore(pthread_mutex_t* mutex, const timespec& deadline) {
  return pthread_mutex_clocklock(mutex, CLOCK_MONOTONIC, &deadline);
}
#endif

}  // namespace

std::shared_ptr<SharedMutex> SharedMutex::Open(const std::string& name, bool mayCreate, bool& created) {
  const std::string shmName = ShmName(name);
  created = false;
  for (;;) {
    int fd = shm_open(shmName.c_str(), O_RDWR | (mayCreate ? O_CREAT : 0), 0600);
    if (fd < 0) {
      SetLastError(ErrorFromErrno(errno));
      return nullptr;
    }
    // The file lock serialises creation, initialisation and the last close
    // between processes.
    while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat info {};
    if (fstat(fd, &info) != 0) {
      SetLastError(ErrorFromErrno(errno));
      close(fd);
      return nullptr;
    }
    if (info.st_nlink == 0) {
      // Removed by its last user between our open and our lock: try again.
      close(fd);
      continue;
    }
    bool fresh = info.st_size == 0;
    if (fresh && !mayCreate) {
      // Made by a creator that has not yet initialised it: not there yet.
      close(fd);
      SetLastError(ERROR_FILE_NOT_FOUND);
      return nullptr;
    }
    if (fresh && ftruncate(fd, sizeof(Block)) != 0) {
      SetLastError(ErrorFromErrno(errno));
      shm_unlink(shmName.c_str());
      close(fd);
      return nullptr;
    }
    if (!fresh && info.st_size < static_cast<off_t>(sizeof(Block))) {
      SetLastError(ERROR_INVALID_HANDLE);
      close(fd);
      return nullptr;
    }
    void* memory = mmap(nullptr, sizeof(Block), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
      SetLastError(ErrorFromErrno(errno));
      if (fresh) shm_unlink(shmName.c_str());
      close(fd);
      return nullptr;
    }
    auto* block = static_cast<Block*>(memory);
    // Under the file lock nobody else can be making it, and a block left
    // half made has no user of its mutex: it is made again.
    if (fresh || IsUnmade(block->mutex)) {
      if (!InitMutex(&block->mutex)) {
        munmap(memory, sizeof(Block));
        shm_unlink(shmName.c_str());
        close(fd);
        SetLastError(ERROR_GEN_FAILURE);
        return nullptr;
      }
    }
    if (!CountUser(*block, 1)) {
      munmap(memory, sizeof(Block));
      close(fd);
      SetLastError(ERROR_TOO_MANY_OPEN_FILES);
      return nullptr;
    }
    flock(fd, LOCK_UN);
    created = fresh;
    // Remember the name for the last close.
    auto mutex = std::shared_ptr<SharedMutex>(new SharedMutex(fd, block));
    mutex->name_ = shmName;
    return mutex;
  }
}

bool SharedMutex::CountUser(Block& block, int change) {
  const int32_t self = getpid();
  Block::User* own = nullptr;
  Block::User* free = nullptr;
  for (Block::User& user : block.users) {
    // A process that died without closing is forgotten.
    if (user.handles > 0 && user.pid != self && kill(user.pid, 0) != 0 && errno == ESRCH) user.handles = 0;
    if (user.handles > 0 && user.pid == self) own = &user;
    if (user.handles == 0 && !free) free = &user;
  }
  if (!own) {
    if (change < 0 || !free) return false;
    own = free;
    own->pid = self;
    own->handles = 0;
  }
  own->handles += change;
  return true;
}

SharedMutex::SharedMutex(int fd, Block* block) : fd_(fd), block_(block) {}

SharedMutex::~SharedMutex() {
  while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
  }
  CountUser(*block_, -1);
  bool unused = true;
  for (const Block::User& user : block_->users) unused = unused && user.handles == 0;
  if (unused) shm_unlink(name_.c_str());
  flock(fd_, LOCK_UN);
  munmap(block_, sizeof(Block));
  close(fd_);
}

bool SharedMutex::IsSignalled(DWORD) const { return false; }

WaitableObject::Take SharedMutex::TryTake(DWORD) {
  int result = pthread_mutex_trylock(&block_->mutex);
  if (result == 0) return Take::Taken;
  if (result == EOWNERDEAD) {
    pthread_mutex_consistent(&block_->mutex);
    return Take::TakenAbandoned;
  }
  return Take::NotReady;
}

void SharedMutex::Untake(DWORD) { pthread_mutex_unlock(&block_->mutex); }

DWORD SharedMutex::WaitAlone(DWORD milliseconds) {
  int result;
  if (milliseconds == INFINITE) {
    result = pthread_mutex_lock(&block_->mutex);
  } else {
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += milliseconds / 1000;
    deadline.tv_nsec += static_cast<long>(milliseconds % 1000) * 1000000L;
    if (deadline.tv_nsec >= 1000000000L) {
      deadline.tv_sec += 1;
      deadline.tv_nsec -= 1000000000L;
    }
    result = LockBefore(&block_->mutex, deadline);
  }
  switch (result) {
    case 0:
      return WAIT_OBJECT_0;
    case EOWNERDEAD:
      pthread_mutex_consistent(&block_->mutex);
      return WAIT_ABANDONED;
    case ETIMEDOUT:
      return WAIT_TIMEOUT;
    default:
      SetLastError(ERROR_GEN_FAILURE);
      return WAIT_FAILED;
  }
}

bool SharedMutex::Release() {
  if (pthread_mutex_unlock(&block_->mutex) != 0) {
    SetLastError(ERROR_NOT_OWNER);
    return false;
  }
  return true;
}

}  // namespace platform
