/*
 * Counts the references to a description, deletes it at zero and manages its hold on the selected
 * file's record.
 */
#include "fileinfo/search/CFileSearchDescriptionBase.h"

#include "files/model/CFileInfo.h"

CFileSearchDescriptionBase::~CFileSearchDescriptionBase() {
  if (m_fileRecord) m_fileRecord->Release();
}

LONG CFileSearchDescriptionBase::AddRef() { return ++m_references; }

LONG CFileSearchDescriptionBase::Release() {
  const LONG count = --m_references;
  if (count == 0) delete this;
  return count;
}

void CFileSearchDescriptionBase::SetFileRecord(CFileInfo* record) {
  // The new record is referenced before the old one is released, so setting the same record again
  // cannot end it in between.
  if (record) record->AddRef();
  if (m_fileRecord) m_fileRecord->Release();
  m_fileRecord = record;
}
