#include "browser/explorer/ExplorerMeters.h"

#include "app/perf/CAsynchPerformanceMeter.h"

namespace {

// The meters timed once per listing keep a window of one value; the ones
// timed once per entry a window of 100.
struct Meters {
  CAsynchPerformanceMeter changeDirectory{"ChangeDirectory", 1, "Explorer", nullptr, 0};
  CAsynchPerformanceMeter beforeChangeDirectory{"ExplorerBeforeChangeDirectory", 1, "Explorer", nullptr, 0};
  CAsynchPerformanceMeter addDirs{"AddDirs", 1, "Explorer", nullptr, 0};
  CAsynchPerformanceMeter dbDirs{"DBDirs", 1, "Explorer", nullptr, 0};
  CAsynchPerformanceMeter addFilesInList{"AddFilesInList", 1, "Explorer", nullptr, 0};
  CAsynchPerformanceMeter addBDirInfos{"AddBDirInfos", 1, "Explorer", nullptr, 0};
  CAsynchPerformanceMeter addFileInfo{"AddFileInfo", 100, "Explorer", nullptr, 0};
  CAsynchPerformanceMeter addLookup{"AddLookup", 100, "Explorer", nullptr, 0};
  CAsynchPerformanceMeter deleteHiddenFiles{"DeleteHiddenFiles", 1, "Explorer", nullptr, 0};
  CAsynchPerformanceMeter switchToState{"SwitchToState", 1, "Explorer", nullptr, 0};
};

}  // namespace

CAsynchPerformanceMeter& GetExplorerMeter(ExplorerMeter meter) {
  static Meters meters;
  switch (meter) {
    case ExplorerMeter::ChangeDirectory:
      return meters.changeDirectory;
    case ExplorerMeter::BeforeChangeDirectory:
      return meters.beforeChangeDirectory;
    case ExplorerMeter::AddDirs:
      return meters.addDirs;
    case ExplorerMeter::DBDirs:
      return meters.dbDirs;
    case ExplorerMeter::AddFilesInList:
      return meters.addFilesInList;
    case ExplorerMeter::AddBDirInfos:
      return meters.addBDirInfos;
    case ExplorerMeter::AddFileInfo:
      return meters.addFileInfo;
    case ExplorerMeter::AddLookup:
      return meters.addLookup;
    case ExplorerMeter::DeleteHiddenFiles:
      return meters.deleteHiddenFiles;
    case ExplorerMeter::SwitchToState:
      break;
  }
  return meters.switchToState;
}

ExplorerTiming::ExplorerTiming(ExplorerMeter meter) : m_meter(GetExplorerMeter(meter)) { m_meter.Start(); }

ExplorerTiming::~ExplorerTiming() { m_meter.Stop(); }
