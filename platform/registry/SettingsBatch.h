#pragma once
// A burst of settings written as one. While a batch lives on a thread, the
// registry and profile (ini) changes that thread makes are kept, and when
// the outermost batch ends they reach each file in one replacement: one
// flush to the disk instead of one a value, which the defaults of a first
// start and the counters of every start add up to.
// The thread reads its own changes meanwhile; other threads and processes
// see them when the batch ends, applied over whatever they wrote between.
// Keep a batch short: changes it holds are lost if the process dies first.

namespace platform {

class SettingsBatch {
 public:
  SettingsBatch();
  // Writes what Commit has not.
  ~SettingsBatch();
  SettingsBatch(const SettingsBatch&) = delete;
  SettingsBatch& operator=(const SettingsBatch&) = delete;

  // Ends the batch: the outermost one writes every change of the thread's
  // batches. False when a file could not be written (its changes are then
  // lost, as a single write that failed would have been); an inner batch's
  // Commit only ends it and says true.
  bool Commit();

 private:
  bool open_ = true;
};

}  // namespace platform
