/*
 * Asks the map once per record and afterwards answers from the state the map pushes in. The row
 * holds its own reference on the record while registered.
 */
#include "browser/items/CFileInCurrentPlaylistInfo.h"

#include "browser/items/CFileInCurrentPlaylistMap.h"
#include "files/model/CFileInfo.h"

CFileInCurrentPlaylistInfo::~CFileInCurrentPlaylistInfo() { Forget(); }

void CFileInCurrentPlaylistInfo::Forget() {
  if (m_record) {
    CFileInCurrentPlaylistMap::Instance().Unregister(m_record, this);
    m_record->Release();
    m_record = nullptr;
  }
  m_state = kNotAsked;
}

BOOL CFileInCurrentPlaylistInfo::IsInCurrentPlaylist(CFileInfo* record) {
  if (!record) return 0;
  // Another record object, even one of the same path, drops the old registration first.
  if (m_record && m_record != record) Forget();
  if (m_state != kNotAsked) return m_state == kInPlaylist;
  record->AddRef();
  m_record = record;
  m_state = CFileInCurrentPlaylistMap::Instance().Register(record, this);
  return m_state == kInPlaylist;
}
