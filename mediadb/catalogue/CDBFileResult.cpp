/*
 * Reads name, location, write time, volume and drive once at construction, while size and path are
 * fetched from the row on request, which is why the object holds a reference on the row until it
 * is destroyed.
 */
#include "mediadb/catalogue/CDBFileResult.h"

#include "mediadb/handler/DbRef.h"
#include "rvdba/read/IRVDBDataSet.h"

using namespace rvdba;

CDBFileResult::CDBFileResult(IRVDBDataSet* row) : m_row(row) {
  if (!m_row) return;
  m_row->AddRef();
  m_row->GetFilename(&m_name);
  m_row->GetLocation(&m_location);
  m_row->GetLastWriteTime(&m_lastWrite);
  m_row->GetVolumeName(&m_volumeName);
  m_row->GetDrive(&m_drive);
}

CDBFileResult::~CDBFileResult() {
  if (m_row) m_row->Release();
}

BOOL CDBFileResult::GetSize(int64_t* size) { return m_row && size && !DbFailed(m_row->GetFilesize(size)); }

BOOL CDBFileResult::GetPath(CString* path) {
  // A null row or null argument clears the flag as well.
  m_hasPath = m_row && path && !DbFailed(m_row->GetPath(path));
  return m_hasPath;
}

BOOL CDBFileResult::GetLastWriteTime(FILETIME* time) {
  if (!time) return FALSE;
  *time = m_lastWrite;
  return TRUE;
}
