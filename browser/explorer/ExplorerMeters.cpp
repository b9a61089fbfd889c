#include "browser/explorer/ExplorerMeters.h"

#include "app/perf/CAsynchPerformanceMeter.h"

CAsynchPerformanceMeter& GetExplorerMeter(ExplorerMeter meter) {
  // In the order of the enumeration. The meters timed once per listing
  // keep a window of one value; the ones timed once per entry a window of
  // 100.
  static CAsynchPerformanceMeter meters[] = {
      {"ChangeDirectory", 1, "Explorer", nullptr, 0},
      {"ExplorerBeforeChangeDirectory", 1, "Explorer", nullptr, 0},
      {"AddDirs", 1, "Explorer", nullptr, 0},
      {"DBDirs", 1, "Explorer", nullptr, 0},
      {"AddFilesInList", 1, "Explorer", nullptr, 0},
      {"AddBDirInfos", 1, "Explorer", nullptr, 0},
      {"AddFileInfo", 100, "Explorer", nullptr, 0},
      {"AddLookup", 100, "Explorer", nullptr, 0},
      {"DeleteHiddenFiles", 1, "Explorer", nullptr, 0},
      {"SwitchToState", 1, "Explorer", nullptr, 0},
  };
  static_assert(sizeof(meters) / sizeof(meters[0]) == static_cast<size_t>(ExplorerMeter::SwitchToState) + 1,
                "one meter for each step");
  return meters[static_cast<size_t>(meter)];
}

ExplorerTiming::ExplorerTiming(ExplorerMeter meter) : m_meter(GetExplorerMeter(meter)) { m_meter.Start(); }

ExplorerTiming::~ExplorerTiming() { m_meter.Stop(); }
