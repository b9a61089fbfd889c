/*
 * Keeps refused ratings in a list and writes them again from a background thread that Add starts
 * on demand. Run alternates between WriteAll and a pause, and sleeps while the list is empty.
 * WriteAll takes the list out under the lock but writes without it, so Add and Count need not wait
 * for the database. Flush ends the thread and goes on writing on the caller's.
 */
#include "navigator/popups/PendingRatings.h"

#include <algorithm>
#include <string>

#include "files/manager/IDatabaseHandler.h"
#include "files/model/CFileInfo.h"
#include "foundation/threads/ThreadDatabaseRelease.h"
#include "platform/files/PollWhileHeld.h"
#include "platform/kernel/Errors.h"

namespace {

// Exact: two files whose names differ only in case are two files.
bool SamePath(const CFileInfo& a, const CFileInfo& b) { return std::string(a.GetPath()) == b.GetPath(); }

bool Write(CFileInfo* record) {
  IDatabaseHandler* database = GetDatabaseHandler();
  return database && database->EnsureOpen() && database->WriteFileInfo(record, nullptr, FALSE, FALSE, nullptr);
}

}  // namespace

// Flush also joins the worker; destroying a std::thread that is still joinable would terminate the
// program.
PendingRatings::~PendingRatings() { Flush(std::chrono::milliseconds(0)); }

void PendingRatings::Add(const CFileInfo& record) {
  std::lock_guard<std::mutex> guard(lock_);
  // A later rating of the same file replaces the one still waiting.
  for (Entry& entry : entries_)
    if (SamePath(*entry.record, record)) {
      // The entry keeps its first `since`: a rating queued at 0 s and replaced at 50 s is still
      // given up at the first refusal after 60 s.
      entry.record->m_rating = record.m_rating;
      return;
    }
  CFileInfo* copy = record.Clone();
  copy->AddRef();
  entries_.push_back(Entry{copy, std::chrono::steady_clock::now()});
  // After a Flush the flag is set and the thread joined; clearing it here lets a new worker start.
  stopping_ = false;
  if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
  wake_.notify_all();
}

bool PendingRatings::AddIfWaiting(const CFileInfo& record) {
  {
    std::lock_guard<std::mutex> guard(lock_);
    // During WriteAll the entries being tried are out of entries_, so their paths in trying_ stand
    // in for them.
    const bool waiting =
        std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return SamePath(*e.record, record); }) ||
        std::any_of(trying_.begin(), trying_.end(),
                    [&](const std::string& path) { return path == record.GetPath(); });
    if (!waiting) return false;
  }
  // Add locks the same non-recursive mutex, so the block above must have ended. If the older
  // rating is written in between, this one simply follows it.
  Add(record);
  return true;
}

size_t PendingRatings::Count() {
  std::lock_guard<std::mutex> guard(lock_);
  return entries_.size();
}

void PendingRatings::WriteAll() {
  std::vector<Entry> trying;
  {
    std::lock_guard<std::mutex> guard(lock_);
    trying.swap(entries_);
    for (const Entry& entry : trying) trying_.emplace_back(entry.record->GetPath());
  }
  std::vector<Entry> left;
  for (Entry& entry : trying) {
    if (Write(entry.record)) {
      entry.record->Release();
    } else if (std::chrono::steady_clock::now() - entry.since > kGiveUpAfter) {
      // Age is judged only after a refusal, so even an overdue rating gets this try.
      OutputDebugString(("rating: the catalogue refused the rating of " + std::string(entry.record->GetPath()) +
                         " for good")
                            .c_str());
      entry.record->Release();
    } else {
      left.push_back(entry);
    }
  }
  std::lock_guard<std::mutex> guard(lock_);
  // Cleared under the same lock that puts the refused entries back, so AddIfWaiting never finds a
  // gap between the two lists.
  trying_.clear();
  // Ratings given meanwhile are newer than the ones tried.
  for (const Entry& entry : left) {
    const bool newer = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
      return SamePath(*e.record, *entry.record);
    });
    if (newer)
      entry.record->Release();
    else
      entries_.push_back(entry);
  }
}

void PendingRatings::Run() {
  std::unique_lock<std::mutex> guard(lock_);
  while (!stopping_) {
    if (entries_.empty()) {
      wake_.wait(guard, [this] { return stopping_ || !entries_.empty(); });
      continue;
    }
    guard.unlock();
    WriteAll();
    guard.lock();
    // Only a stop cuts this pause short; a rating added meanwhile waits for the rest of the
    // period.
    wake_.wait_for(guard, kRetryPeriod, [this] { return stopping_; });
  }
  guard.unlock();
  // Runs on the worker itself, as its last step and outside the lock.
  ReleaseThreadDatabaseAccess();
}

bool PendingRatings::Flush(std::chrono::milliseconds bound) {
  {
    std::lock_guard<std::mutex> guard(lock_);
    stopping_ = true;
  }
  wake_.notify_all();
  // The join waits for a round in progress, so the worker no longer writes alongside the tries
  // below.
  if (worker_.joinable()) worker_.join();
  // The rest is tried on the calling thread, whose connection stays; a
  // refusal is always taken for the other writer's hold.
  const bool written = platform::PollWhileHeld(
      [this] {
        WriteAll();
        std::lock_guard<std::mutex> guard(lock_);
        return entries_.empty();
      },
      [] { return true; }, bound, kRetryPeriod);
  if (written) return true;
  std::lock_guard<std::mutex> guard(lock_);
  // Entries left when the time is up are dropped, and their references are given back.
  for (Entry& entry : entries_) entry.record->Release();
  entries_.clear();
  return false;
}
