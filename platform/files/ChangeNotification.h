#pragma once
// A change notification handle: a folder (and, when asked, every folder
// below it) watched through inotify. The handle is signalled once a change
// of the asked kinds happens and stays signalled until
// FindNextChangeNotification; changes that arrive after a wait returned and
// before FindNextChangeNotification signal it again at once, so none is lost
// between two waits.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/kernel/WaitableObject.h"

namespace platform {

class ChangeNotification : public WaitableObject {
 public:
  // Watches `linuxFolder`; null with the last error set when it cannot.
  // Changes of entries whose names begin with one of `ignoredPrefixes`
  // (ASCII case ignored) never signal the handle.
  static std::shared_ptr<ChangeNotification> Create(const std::string& linuxFolder, bool watchSubtree, DWORD filter,
                                                    std::vector<std::string> ignoredPrefixes = {});
  // The root of an optical drive: signalled when a disc is inserted,
  // ejected or replaced (the drive map reports it), whether or not the disc
  // has files to watch.
  static std::shared_ptr<ChangeNotification> CreateForMedium(char letter);
  // Signals every medium watch of the drive letter.
  static void SignalMediumChange(char letter);
  ~ChangeNotification() override;

  bool IsSignalled(DWORD threadId) const override;
  bool Acquire(DWORD threadId) override;
  // Waits for the next change; with StateLock held.
  void Rearm();
  // Reads what inotify has queued and signals the handle on a change that
  // matches the filter. Called by the process's watcher thread.
  void Drain();

 private:
  ChangeNotification(int fd, bool watchSubtree, DWORD filter, std::vector<std::string> ignoredPrefixes);
  void Signal();
  // Adds a watch on `folder` and, for a subtree watch, on every folder below
  // it. False when the watch on `folder` itself failed (errno set).
  bool AddWatches(const std::string& folder);
  bool Matches(uint32_t mask) const;
  bool IsIgnored(const char* name) const;

  const int fd_;
  const bool subtree_;
  const DWORD filter_;
  const std::vector<std::string> ignored_;  // folded name prefixes
  std::map<int, std::string> folders_;  // watch descriptor -> Linux folder; watcher thread only after Create
  // Guarded by StateLock: changes seen, and the count a satisfied wait saw.
  unsigned long changes_ = 0;
  unsigned long acknowledged_ = 0;
  bool signalled_ = false;
};

}  // namespace platform
