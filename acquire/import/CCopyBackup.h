#pragma once
// The thread "BackupThread" of an import: the copy job hands it each file
// that is in its place and verified; it records the file in the media
// database and makes its backup copy, so that the copying never waits for
// either. Draining it lets every handed file be finished.

#include <atomic>
#include <string>

#include "foundation/threads/CPrioQueuedThread.h"
#include "platform/base/WinTypes.h"

class IImportFinisher;

struct TSourceDest {
  std::string destinationPath;  // the imported file
  bool hasPhotoDate = false;
  SYSTEMTIME photoDate{};
  std::string backupFolder;  // empty: no backup copy

  // Every import message has the same priority.
  bool operator<(const TSourceDest&) const { return false; }
};

class CCopyBackup : public CPrioQueuedThread<TSourceDest> {
 public:
  explicit CCopyBackup(IImportFinisher* finisher);
  ~CCopyBackup() override;

  // Handed to the thread once it runs; finished at once otherwise.
  void Queue(TSourceDest message);
  // Finishes what is queued and ends the thread.
  void Drain();
  int BackupFailures() const { return m_backupFailures; }

 protected:
  void Process(TSourceDest& message) override;
  void OnThreadEnd() override;

 private:
  IImportFinisher* m_finisher;
  bool m_started = false;
  std::atomic<int> m_backupFailures{0};
};
