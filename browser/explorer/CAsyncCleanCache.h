#pragma once
// A one-shot job on the first worker thread that tidies a folder's cache
// files once the explorer has served all its rows: the thumbnail cache
// forgets files the folder no longer holds, the main window hears that
// "Cache.rvc3" changed, and a per-folder RVC2 file that holds nothing but
// its header goes.
//
// Made with one reference, which Start hands to the queue: the job runs
// once and then deletes itself. When Start fails the caller releases it.

#include "foundation/paths/RvPath.h"
#include "foundation/threads/CAsyncWorking.h"

class CAsyncCleanCache : public CAsyncWorking {
 public:
  static constexpr LONG kCleanValue = 2;
  static constexpr DWORD kPriority = 5;
  // An RVC2 file of this size or less holds no entry.
  static constexpr LONGLONG kHeaderOnlySize = 16;

  explicit CAsyncCleanCache(const RvOSAL::RvPath& folder);

  // Queues the job on the first thread; false when it was not queued.
  BOOL Start(LONG value, DWORD priority);
  void Execute(LONG value) override;

  // The work itself, on whatever thread calls it.
  static void CleanFolder(const char* folder);

 protected:
  ~CAsyncCleanCache() override = default;

 private:
  RvOSAL::RvPath m_folder;
};
