#pragma once
// The requests that later starts of the background program leave for the
// one that runs: one small file each in a folder beside its logs, written
// under a temporary name and renamed into place, so that the running
// program, which watches the folder, never reads half a request.

#include <string>
#include <vector>

class CKorpRequests {
 public:
  static constexpr const char* kWatchDirChanged = "watchdirchanged";
  static constexpr const char* kShutdown = "shutdownkorp";

  // `folder` in drive form, with or without a trailing backslash.
  explicit CKorpRequests(std::string folder);

  const std::string& Folder() const { return m_folder; }
  // Makes the folder; false when it cannot be made.
  bool Prepare() const;
  // Leaves one request; false when it could not be written.
  bool Post(const std::string& request) const;
  // The requests left so far, oldest first, each removed as it is read.
  // Files that are not requests, or too long to be one, are removed unread,
  // and so are requests made before `since` (a time as Now gives it).
  std::vector<std::string> Take(unsigned long long since = 0) const;
  // The time of a request made now (100 ns units since 1601).
  static unsigned long long Now();

 private:
  std::string m_folder;
};
