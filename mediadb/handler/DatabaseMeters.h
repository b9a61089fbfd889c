#pragma once
// The database handler's performance meters (group "Database"), for the
// performance window: the mappings between rows and records that run for
// every file shown or read.

class CAsynchPerformanceMeter;

enum class DatabaseMeter {
  LookUpFileInfoFromSet,
  WriteFileinfoToDB,
  LookUpFileInfoFromDB,
};

CAsynchPerformanceMeter& GetDatabaseMeter(DatabaseMeter meter);

// Times its own life on one meter. The GUI thread and the workers share the
// meters, so their starts and stops are taken one at a time; an interval
// that overlaps another is measured from the later start.
class DatabaseTiming {
 public:
  explicit DatabaseTiming(DatabaseMeter meter);
  ~DatabaseTiming();
  DatabaseTiming(const DatabaseTiming&) = delete;
  DatabaseTiming& operator=(const DatabaseTiming&) = delete;

 private:
  CAsynchPerformanceMeter& m_meter;
};
