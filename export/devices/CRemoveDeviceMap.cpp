/*
 * Holds plug-in records between the moment they are given up and the moment they can be deleted. A
 * parked record belongs to the map until RemoveRecord hands it back or one of the deleting methods
 * ends it. Each method takes the same lock.
 */
#include "export/devices/CRemoveDeviceMap.h"


#include "export/devices/CRvPExtern.h"
#include "platform/kernel/Errors.h"

CRemoveDeviceMap::~CRemoveDeviceMap() { Drain(); }

void CRemoveDeviceMap::Park(CRvPExtern* record) {
  std::lock_guard lock(m_lock);
  m_records[record] = record;
}

bool CRemoveDeviceMap::RemoveRecord(CRvPExtern* record, bool deleteIt) {
  std::lock_guard lock(m_lock);
  auto found = m_records.find(record);
  if (found == m_records.end()) return false;
  // The entry goes before the record, so a destructor that calls back into the map no longer finds
  // itself. Without `deleteIt` the caller owns the record again.
  m_records.erase(found);
  if (deleteIt) delete record;
  return true;
}

CRvPExtern* CRemoveDeviceMap::FindByTimer(UINT_PTR timer) {
  std::lock_guard lock(m_lock);
  for (const auto& [key, record] : m_records)
    if (record->GetRemovalTimer() == timer) return record;
  return nullptr;
}

int CRemoveDeviceMap::GetCount() {
  std::lock_guard lock(m_lock);
  return static_cast<int>(m_records.size());
}

void CRemoveDeviceMap::Drain() {
  std::lock_guard lock(m_lock);
  // Starting from the first entry each time stays valid even if a destructor changes the map.
  while (!m_records.empty()) {
    CRvPExtern* record = m_records.begin()->second;
    m_records.erase(m_records.begin());
    delete record;
  }
}

void CRemoveDeviceMap::EndOfProgram() {
  std::lock_guard lock(m_lock);
  for (auto entry = m_records.begin(); entry != m_records.end();) {
    CRvPExtern* record = entry->second;
    if (record->Unload()) {
      entry = m_records.erase(entry);
      delete record;
    } else {
      OutputDebugString(("device plug-ins: " + record->GetFileName() +
                         " still has live objects at the end of the program: it stays loaded\n")
                            .c_str());
      ++entry;
    }
  }
}

CRemoveDeviceMap& GetRemoveDeviceMap() {
  // Never destroyed: at the end of the process the platform's timers and
  // locks are gone before static objects would be.
  static auto* map = new CRemoveDeviceMap();
  return *map;
}
