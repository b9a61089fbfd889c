#pragma once
// The plug-in records that wait until their plug-in may be unloaded, keyed
// by the record's own address, one map for the whole program. The lock is
// re-entrant for its owner: a record deleted under it takes it again.
// The program's map lives until the process ends: a plug-in still parked
// then stays mapped, and one that would allow unloading goes with the
// process.

#include <map>
#include <mutex>

#include "platform/base/WinTypes.h"

class CRvPExtern;

class CRemoveDeviceMap {
 public:
  CRemoveDeviceMap() = default;
  CRemoveDeviceMap(const CRemoveDeviceMap&) = delete;
  CRemoveDeviceMap& operator=(const CRemoveDeviceMap&) = delete;
  ~CRemoveDeviceMap();

  void Park(CRvPExtern* record);
  bool RemoveRecord(CRvPExtern* record, bool deleteIt);
  CRvPExtern* FindByTimer(UINT_PTR timer);
  int GetCount();
  // Deletes every parked record; a plug-in that refuses stays mapped.
  void Drain();
  // Unloads the parked plug-ins that allow it now; the others stay mapped
  // (their code may still run for an object someone holds), each named in
  // the log.
  void EndOfProgram();

 private:
  std::recursive_mutex m_lock;
  std::map<CRvPExtern*, CRvPExtern*> m_records;
};

CRemoveDeviceMap& GetRemoveDeviceMap();
