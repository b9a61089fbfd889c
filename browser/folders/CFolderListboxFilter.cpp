/*
 * Keeps the folder's record alive as long as the filter: the constructor adds a reference, the
 * destructor releases it.
 */
#include "browser/folders/CFolderListboxFilter.h"

#include "files/model/CFileInfo.h"

CFolderListboxFilter::CFolderListboxFilter(rvdba::IRVDBCondition* condition, CFileInfo* record, const char* text)
    : CDatabaseFilter(condition, 0, text), m_record(record) {
  if (m_record) m_record->AddRef();
}

CFolderListboxFilter::~CFolderListboxFilter() {
  if (m_record) m_record->Release();
}
