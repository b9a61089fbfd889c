/*
 * Builds a key from a record's path and volume serial and holds a reference on the record for the
 * key's whole life. Equality compares the paths first and then lets the drive type of the
 * left-hand record choose how the medium is compared.
 */
#include "files/arrays/CHashFileInfo.h"

#include "files/model/CFileInfo.h"
#include "platform/files/Volumes.h"

CHashFileInfo::CHashFileInfo(CFileInfo* record)
    : CCIHashString(record ? record->GetPath() : nullptr), m_record(record) {
  if (m_record) {
    m_record->AddRef();
    m_hash ^= m_record->m_volumeSerial;
  }
}

// The base copy brings the mixed hash along, so the serial is not XORed in again; a second XOR
// would cancel it.
CHashFileInfo::CHashFileInfo(const CHashFileInfo& other) : CCIHashString(other), m_record(other.m_record) {
  if (m_record) m_record->AddRef();
}

CHashFileInfo::~CHashFileInfo() {
  if (m_record) m_record->Release();
}

BOOL CHashFileInfo::IsEqual(const CHashFileInfo& other) const {
  if (!m_record || !other.m_record) return !m_record && !other.m_record;
  if (!IsEqualText(other)) return FALSE;
  switch (m_record->m_driveType) {
    case DRIVE_REMOVABLE:
    case DRIVE_FIXED:
    case DRIVE_CDROM:
      return m_record->m_volumeSerial == other.m_record->m_volumeSerial;
    case DRIVE_REMOTE:
      return m_record->m_driveText.CompareNoCase(other.m_record->m_driveText) == 0;
    default:
      return TRUE;
  }
}
