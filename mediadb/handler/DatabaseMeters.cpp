/*
 * Times the database mappings: a DatabaseTiming starts the chosen meter when it is built and stops
 * it when destroyed. One lock guards the starts and stops of all meters but is free during the
 * timed work.
 */
#include "mediadb/handler/DatabaseMeters.h"

#include <mutex>

#include "app/perf/CAsynchPerformanceMeter.h"

namespace {

std::mutex& MeterLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

CAsynchPerformanceMeter& GetDatabaseMeter(DatabaseMeter meter) {
  // In the order of the enumeration; each runs once per file, so each keeps
  // a window of 100 values.
  static CAsynchPerformanceMeter meters[] = {
      {"LookUpFileInfoFromSet", 100, "Database", nullptr, 0},
      {"WriteFileinfoToDB", 100, "Database", nullptr, 0},
      {"LookUpFileInfoFromDB", 100, "Database", nullptr, 0},
  };
  // The enumeration value is the array index, so a new value needs its entry here: the last value,
  // 2, plus 1 matches three entries.
  static_assert(sizeof(meters) / sizeof(meters[0]) == static_cast<size_t>(DatabaseMeter::LookUpFileInfoFromDB) + 1,
                "one meter for each mapping");
  return meters[static_cast<size_t>(meter)];
}

DatabaseTiming::DatabaseTiming(DatabaseMeter meter) : m_meter(GetDatabaseMeter(meter)) {
  std::lock_guard<std::mutex> lock(MeterLock());
  m_meter.Start();
}

DatabaseTiming::~DatabaseTiming() {
  std::lock_guard<std::mutex> lock(MeterLock());
  m_meter.Stop();
}
