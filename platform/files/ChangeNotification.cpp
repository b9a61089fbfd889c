/*
 * Turns inotify events into waitable handles. Create opens one inotify descriptor per handle, adds
 * the folder watches and registers the descriptor with a single watcher thread, which calls Drain
 * when events are queued; Drain filters them and calls Signal. Optical drive roots have no
 * descriptor and are signalled from the drive map through SignalMediumChange. Acquire records the
 * change count that a wait saw, and Rearm compares it with the current one to decide whether the
 * handle stays signalled. The watcher and the medium list hold weak references, so neither keeps a
 * notification alive.
 */
#include "platform/files/ChangeNotification.h"

#include <dirent.h>
#include <sys/epoll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/files/DriveMap.h"
#include "platform/files/FileApi.h"
#include "platform/files/FoldCase.h"
#include "platform/files/FileSupport.h"
#include "platform/kernel/HandleTable.h"

using namespace platform;

namespace {

constexpr DWORD kValidFilter = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                               FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SIZE |
                               FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_LAST_ACCESS |
                               FILE_NOTIFY_CHANGE_CREATION | FILE_NOTIFY_CHANGE_SECURITY;
constexpr uint32_t kNameEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;

// The mask is wider than the filter, and Matches later drops what was not asked for. A subtree
// watch for LAST_ACCESS, for example, also receives IN_CREATE and IN_MOVED_TO, but these only lead
// to new watches and do not signal.
uint32_t InotifyMask(DWORD filter, bool subtree) {
  // A folder named through a symbolic link is watched where the link leads;
  // the walk below a folder never follows links.
  uint32_t mask = IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
  // inotify has no separate events for files and folders, so both name filters ask for the same
  // ones; Matches tells them apart by IN_ISDIR.
  if (filter & (FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME)) mask |= kNameEvents;
  if (filter & FILE_NOTIFY_CHANGE_CREATION) mask |= IN_CREATE | IN_MOVED_TO;
  if (filter & (FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SECURITY)) mask |= IN_ATTRIB;
  if (filter & (FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE)) mask |= IN_MODIFY | IN_CLOSE_WRITE;
  if (filter & FILE_NOTIFY_CHANGE_LAST_ACCESS) mask |= IN_ACCESS;
  // A subtree watch must see new folders to watch them too.
  if (subtree) mask |= IN_CREATE | IN_MOVED_TO;
  return mask;
}

// The one thread that waits on every change notification of the process, so
// that the handles are signalled like any other kernel object and a wait on
// them sleeps instead of polling.
class Watcher {
 public:
  static Watcher& Instance() {
    // Never destroyed: its thread runs until the process ends.
    static Watcher* watcher = new Watcher;
    return *watcher;
  }

  bool Add(int fd, const std::shared_ptr<ChangeNotification>& notification) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (epoll_ < 0) return false;
    epoll_event event{};
    // Level triggered, so events that were queued between AddWatches and this registration are
    // still reported by the next epoll_wait.
    event.events = EPOLLIN;
    event.data.fd = fd;
    if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event) != 0) return false;
    watched_[fd] = notification;
    return true;
  }

  // The destructor calls this before it closes the descriptor, because the number may be reused at
  // once by a new watch. A descriptor that was not added, as after a failed Create, is not in the
  // map and leaves epoll alone.
  void Remove(int fd) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (watched_.erase(fd) && epoll_ >= 0) ::epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
  }

 private:
  Watcher() : epoll_(::epoll_create1(EPOLL_CLOEXEC)) {
    // Started in the constructor's body, when all members are ready for Run. Without an epoll
    // descriptor no thread starts and Add refuses each notification.
    if (epoll_ >= 0) std::thread([this] { Run(); }).detach();
  }

  void Run() {
    epoll_event events[16];
    for (;;) {
      // Waits without a time limit. On an error such as EINTR n is -1, so the loop below does
      // nothing and the wait begins again.
      const int n = ::epoll_wait(epoll_, events, 16, -1);
      for (int i = 0; i < n; ++i) {
        std::shared_ptr<ChangeNotification> notification;
        {
          std::lock_guard<std::mutex> lock(mutex_);
          auto it = watched_.find(events[i].data.fd);
          // Null once the last owner has let go, even if its destructor has not reached Remove
          // yet. Otherwise this reference keeps the object and its descriptor open during Drain.
          if (it != watched_.end()) notification = it->second.lock();
        }
        // Outside the lock: the last reference may go here, and the
        // destructor takes the lock to unregister.
        if (notification) notification->Drain();
      }
    }
  }

  std::mutex mutex_;
  const int epoll_;
  std::map<int, std::weak_ptr<ChangeNotification>> watched_;
};

// Some file systems leave d_type unknown, which costs an lstat. It is lstat and not stat so that a
// link to a folder does not count as a folder.
bool IsFolderEntry(const std::string& folder, const dirent* entry) {
  if (entry->d_type == DT_DIR) return true;
  if (entry->d_type != DT_UNKNOWN) return false;
  struct stat st;
  return ::lstat((folder + "/" + entry->d_name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

namespace platform {

// A descriptor of -1 marks a medium watch. The prefixes are folded once here, so IsIgnored has
// only the event's name to fold.
ChangeNotification::ChangeNotification(int fd, bool watchSubtree, DWORD filter,
                                       std::vector<std::string> ignoredPrefixes)
    : fd_(fd), subtree_(watchSubtree), filter_(filter), ignored_([&] {
        for (std::string& prefix : ignoredPrefixes) prefix = FoldCase(prefix);
        return std::move(ignoredPrefixes);
      }()) {}

ChangeNotification::~ChangeNotification() {
  // A medium watch was never registered with the watcher; its entry in g_mediumWatches just
  // expires.
  if (fd_ < 0) return;
  Watcher::Instance().Remove(fd_);
  ::close(fd_);
}

namespace {
std::mutex g_mediumLock;
// Keyed by upper-case drive letter; several watches may share one letter.
std::multimap<char, std::weak_ptr<ChangeNotification>> g_mediumWatches;
}  // namespace

std::shared_ptr<ChangeNotification> ChangeNotification::CreateForMedium(char letter) {
  std::shared_ptr<ChangeNotification> notification(new ChangeNotification(-1, false, 0, {}));
  std::lock_guard<std::mutex> lock(g_mediumLock);
  // Destruction does not remove an entry, so each new watch sweeps out the expired ones of every
  // letter.
  for (auto it = g_mediumWatches.begin(); it != g_mediumWatches.end();)
    it = it->second.expired() ? g_mediumWatches.erase(it) : std::next(it);
  g_mediumWatches.emplace(AsciiUpper(letter), notification);
  return notification;
}

void ChangeNotification::SignalMediumChange(char letter) {
  // The references are collected under g_mediumLock and signalled after it is released, so that
  // lock is not held while Signal takes StateLock.
  std::vector<std::shared_ptr<ChangeNotification>> watches;
  {
    std::lock_guard<std::mutex> lock(g_mediumLock);
    auto [first, last] = g_mediumWatches.equal_range(AsciiUpper(letter));
    for (auto it = first; it != last; ++it)
      if (auto watch = it->second.lock()) watches.push_back(std::move(watch));
  }
  for (auto& watch : watches) watch->Signal();
}

void ChangeNotification::Signal() {
  {
    // Count and flag change together under StateLock, so Rearm cannot see the one without the
    // other.
    auto lock = StateLock();
    ++changes_;
    signalled_ = true;
  }
  WakeWaiters();
}

std::shared_ptr<ChangeNotification> ChangeNotification::Create(const std::string& linuxFolder, bool watchSubtree,
                                                               DWORD filter, std::vector<std::string> ignoredPrefixes) {
  if (filter == 0 || (filter & ~kValidFilter) != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  struct stat st;
  if (::stat(linuxFolder.c_str(), &st) != 0) {
    FailFromErrno(linuxFolder);
    return nullptr;
  }
  if (!S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_DIRECTORY);
    return nullptr;
  }
  const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd < 0) {
    FailFromErrno();
    return nullptr;
  }
  // From here the object owns the descriptor, and the failure returns below close it through the
  // destructor.
  std::shared_ptr<ChangeNotification> notification(
      new ChangeNotification(fd, watchSubtree, filter, std::move(ignoredPrefixes)));
  if (!notification->AddWatches(linuxFolder)) {
    // The per-user limit of inotify watches, not a full disk.
    if (errno == ENOSPC)
      SetLastError(ERROR_NOT_ENOUGH_QUOTA);
    else
      FailFromErrno(linuxFolder);
    return nullptr;
  }
  // Registered only after the walk is done: until now this thread alone used folders_, and from
  // here on the watcher thread does.
  if (!Watcher::Instance().Add(fd, notification)) {
    FailFromErrno();
    return nullptr;
  }
  return notification;
}

// Walks the tree with a stack of its own instead of recursion. Create calls it for the whole tree,
// Drain for a folder that appears later.
bool ChangeNotification::AddWatches(const std::string& folder) {
  const uint32_t mask = InotifyMask(filter_, subtree_);
  std::vector<std::string> pending{folder};
  bool first = true;
  while (!pending.empty()) {
    const std::string current = std::move(pending.back());
    pending.pop_back();
    const int wd = ::inotify_add_watch(fd_, current.c_str(), mask);
    if (wd < 0) {
      // A folder below may vanish while it is walked; running out of watches
      // would silently miss changes, so it fails the whole watch.
      if (first || errno == ENOSPC || errno == ENOMEM) return false;
      continue;
    }
    first = false;
    // inotify returns the same descriptor for a folder that is already watched, so a folder moved
    // within the tree only gets its new path here.
    folders_[wd] = current;
    if (!subtree_) break;
    DIR* dir = ::opendir(current.c_str());
    if (!dir) continue;
    while (const dirent* entry = ::readdir(dir)) {
      const std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;
      if (IsFolderEntry(current, entry)) pending.push_back(current + "/" + entry->d_name);
    }
    ::closedir(dir);
  }
  return true;
}

// Creating a folder gives IN_CREATE with IN_ISDIR: it matches DIR_NAME or CREATION but not
// FILE_NAME. Deleting it matches DIR_NAME alone.
bool ChangeNotification::Matches(uint32_t mask) const {
  if (mask & kNameEvents) {
    const DWORD kind = (mask & IN_ISDIR) ? FILE_NOTIFY_CHANGE_DIR_NAME : FILE_NOTIFY_CHANGE_FILE_NAME;
    if (filter_ & kind) return true;
    if ((mask & (IN_CREATE | IN_MOVED_TO)) && (filter_ & FILE_NOTIFY_CHANGE_CREATION)) return true;
  }
  if ((mask & IN_ATTRIB) && (filter_ & (FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SECURITY))) return true;
  if ((mask & (IN_MODIFY | IN_CLOSE_WRITE)) && (filter_ & (FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE)))
    return true;
  return (mask & IN_ACCESS) && (filter_ & FILE_NOTIFY_CHANGE_LAST_ACCESS);
}

// With the prefix "~tmp" the name "~TMP12" is ignored. An empty prefix would match every name.
bool ChangeNotification::IsIgnored(const char* name) const {
  if (ignored_.empty()) return false;
  const std::string folded = FoldCase(name);
  for (const std::string& prefix : ignored_)
    if (folded.compare(0, prefix.size(), prefix) == 0) return true;
  return false;
}

// Reads until the non-blocking descriptor has nothing left and signals at most once for the batch,
// however many events matched.
void ChangeNotification::Drain() {
  alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
  bool changed = false;
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n <= 0) break;
    for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      // Steps on before the event is examined, so that each continue below reaches the next one;
      // len includes the padding after the name.
      at += sizeof(inotify_event) + event->len;
      if (event->mask & IN_Q_OVERFLOW) {
        // Events were dropped: something changed, what is unknown.
        changed = true;
        continue;
      }
      // The kernel sends this when a watch has ended, for example after its folder was deleted;
      // the descriptor no longer stands for a path.
      if (event->mask & IN_IGNORED) {
        folders_.erase(event->wd);
        continue;
      }
      auto folder = folders_.find(event->wd);
      if (folder == folders_.end()) continue;
      // The watched folder itself gone or moved away: its watcher must look.
      if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF)) {
        // Signals without asking the filter or the ignored prefixes.
        changed = true;
        continue;
      }
      // Events about a folder itself (no name) are not changes of its contents.
      if (event->len == 0) continue;
      // Comes before the filter test, so a new folder is watched even when its own creation is not
      // asked for or its name is ignored.
      if (subtree_ && (event->mask & IN_ISDIR) && (event->mask & (IN_CREATE | IN_MOVED_TO)))
        AddWatches(folder->second + "/" + event->name);
      if (Matches(event->mask) && !IsIgnored(event->name)) changed = true;
    }
  }
  if (changed) Signal();
}

bool ChangeNotification::IsSignalled(DWORD) const { return signalled_; }

bool ChangeNotification::Acquire(DWORD) {
  // The handle stays signalled; the changes up to here are now seen.
  acknowledged_ = changes_;
  return false;
}

// If the last satisfied wait saw 3 changes and changes_ is now 5, the handle stays signalled; if
// it is still 3, it is reset. Before any satisfied wait acknowledged_ is 0, so an unseen change
// stays pending.
void ChangeNotification::Rearm() { signalled_ = changes_ != acknowledged_; }

}  // namespace platform

HANDLE FindFirstChangeNotification(LPCSTR pathName, BOOL watchSubtree, DWORD notifyFilter) {
  return FindFirstChangeNotificationIgnoring(pathName, watchSubtree, notifyFilter, nullptr);
}

HANDLE FindFirstChangeNotificationIgnoring(LPCSTR pathName, BOOL watchSubtree, DWORD notifyFilter,
                                           const char* const* ignoredPrefixes) {
  // An optical drive's root is watched for its discs, not its files.
  if (pathName && std::isalpha(static_cast<unsigned char>(pathName[0])) && pathName[1] == ':' &&
      (pathName[2] == 0 || ((pathName[2] == '\\' || pathName[2] == '/') && pathName[3] == 0))) {
    const auto drive = DriveMap::Instance().Drive(pathName[0]);
    if (drive && drive->optical) return HandleTable::Insert(ChangeNotification::CreateForMedium(drive->letter));
  }
  std::string folder;
  if (!LinuxPathOf(pathName, folder)) return INVALID_HANDLE_VALUE;
  std::vector<std::string> ignored;
  // The list ends at a null pointer, and a null list means no prefixes.
  for (const char* const* prefix = ignoredPrefixes; prefix && *prefix; ++prefix) ignored.emplace_back(*prefix);
  auto notification = ChangeNotification::Create(folder, watchSubtree != FALSE, notifyFilter, std::move(ignored));
  if (!notification) return INVALID_HANDLE_VALUE;
  return HandleTable::Insert(std::move(notification));
}

BOOL FindNextChangeNotification(HANDLE changeHandle) {
  auto notification = HandleTable::LookupAs<ChangeNotification>(changeHandle);
  if (!notification) return Fail(ERROR_INVALID_HANDLE);
  // Rearm reads the count and writes the flag that the watcher thread changes in Signal, so it
  // needs the lock.
  auto lock = WaitableObject::StateLock();
  notification->Rearm();
  return TRUE;
}

BOOL FindCloseChangeNotification(HANDLE changeHandle) {
  // The type is checked first, so a handle of another kind is refused and stays open.
  if (!HandleTable::LookupAs<ChangeNotification>(changeHandle) || !HandleTable::Remove(changeHandle))
    return Fail(ERROR_INVALID_HANDLE);
  return TRUE;
}
