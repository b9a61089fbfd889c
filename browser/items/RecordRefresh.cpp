/*
 * Brings one record up to date through the file manager, along one of two routes chosen by whether
 * a catalogue write is given.
 */
#include "browser/items/RecordRefresh.h"

#include "files/manager/CTavikQZ.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"

void RefreshStaleRecord(CFileInfo& record, rvdba::IRVDBWrite* writer) {
  CTavikQZ* manager = GetTavikQZ();
  if (!manager) return;
  // For other kinds this stays 0, so the length just read from disk stands.
  const INT64 savedLength = record.GetMediaClass() == MediaClassPicture ? record.m_length : 0;
  if (writer) {
    manager->UpdateFileInfo(&record, FALSE, writer);
  } else {
    manager->RereadFileInfo(&record, FALSE);
    // A first start's window reads its rows while the catalogue is made.
    if (IDatabaseHandler* database = GetDatabaseHandler()) database->WriteWhenOpen(&record, FALSE);
  }
  if (savedLength > 0) record.m_length = savedLength;
}
