#pragma once
// Ratings the popup could not write at once: the catalogue refuses a row
// that another writer (the media scan, a folder's listing) holds in a
// transaction not yet committed, and gives up after a short wait. A given
// rating is then written again in the background until the row is free,
// and before the program ends, so that a star once clicked is never lost.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CFileInfo;

class PendingRatings {
 public:
  static constexpr std::chrono::milliseconds kRetryPeriod{250};
  // A rating still refused after this long is given up (and logged).
  static constexpr std::chrono::seconds kGiveUpAfter{60};

  PendingRatings() = default;
  ~PendingRatings();
  PendingRatings(const PendingRatings&) = delete;
  PendingRatings& operator=(const PendingRatings&) = delete;

  // Keeps a copy of `record`, whose rating is the one to write.
  void Add(const CFileInfo& record);
  // When a rating of the same file is still waiting or being written,
  // `record`'s rating goes behind it (so that the older one cannot land
  // last) and the result is true; false when the caller may write at once.
  bool AddIfWaiting(const CFileInfo& record);
  // Writes what is pending until it is written or `bound` has passed, then
  // ends the background writer; true when nothing is left.
  bool Flush(std::chrono::milliseconds bound);
  size_t Count();

 private:
  struct Entry {
    CFileInfo* record;
    std::chrono::steady_clock::time_point since;
  };
  void Run();
  // One attempt at every entry, outside the lock; the written ones go.
  void WriteAll();

  std::mutex lock_;
  std::condition_variable wake_;
  std::vector<Entry> entries_;
  // The paths of the entries being tried outside the lock.
  std::vector<std::string> trying_;
  bool stopping_ = false;
  std::thread worker_;
};
