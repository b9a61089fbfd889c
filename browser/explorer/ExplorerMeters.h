#pragma once
// The explorer's performance meters (group "Explorer"), for the
// performance window: one per step of a listing.

class CAsynchPerformanceMeter;

enum class ExplorerMeter {
  ChangeDirectory,
  BeforeChangeDirectory,
  AddDirs,
  DBDirs,
  AddFilesInList,
  AddBDirInfos,
  AddFileInfo,
  AddLookup,
  DeleteHiddenFiles,
  SwitchToState,
};

CAsynchPerformanceMeter& GetExplorerMeter(ExplorerMeter meter);

// Times its own life on one meter.
class ExplorerTiming {
 public:
  explicit ExplorerTiming(ExplorerMeter meter);
  ~ExplorerTiming();
  ExplorerTiming(const ExplorerTiming&) = delete;
  ExplorerTiming& operator=(const ExplorerTiming&) = delete;

 private:
  CAsynchPerformanceMeter& m_meter;
};
