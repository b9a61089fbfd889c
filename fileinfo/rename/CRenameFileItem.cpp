/*
 * Holds a counted reference to a file record beside its index and gives the reference back when
 * the item is deleted.
 */
#include "fileinfo/rename/CRenameFileItem.h"

#include "files/model/CFileInfo.h"

CRenameFileItem::CRenameFileItem(CFileInfo* record, int index) : m_index(index) { SetFileInfo(record); }

CRenameFileItem::~CRenameFileItem() {
  if (m_record) m_record->Release();
}

void CRenameFileItem::SetFileInfoRef(CFileInfo** record) { SetFileInfo(record ? *record : nullptr); }

void CRenameFileItem::SetFileInfo(CFileInfo* record) {
  // Counting the new record first keeps it alive when it is the one already held.
  if (record) record->AddRef();
  if (m_record) m_record->Release();
  m_record = record;
}

void CRenameFileItem::Release() { delete this; }
