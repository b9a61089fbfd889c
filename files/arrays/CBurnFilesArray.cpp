/*
 * Holds counted references to the records of an array, taken at construction and given back at
 * destruction, so later changes to the source array do not alter this list.
 */
#include "files/arrays/CBurnFilesArray.h"

#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"

CBurnFilesArray::CBurnFilesArray(const CFileInfoArray& records) {
  m_entries.reserve(static_cast<size_t>(records.GetCount()));
  for (int i = 0; i < records.GetCount(); ++i) {
    CFileInfo* record = records.GetAt(i);
    if (record) record->AddRef();
    // A null record still gets an entry, which keeps the indexes equal to those of the source
    // array.
    m_entries.push_back(Entry{record, CString()});
  }
}

CBurnFilesArray::~CBurnFilesArray() {
  for (Entry& entry : m_entries)
    if (entry.record) entry.record->Release();
}

CFileInfo* CBurnFilesArray::GetFileInfo(int index) { return m_entries.at(static_cast<size_t>(index)).record; }

void CBurnFilesArray::SetEntryText(const char* text, int index) {
  m_entries.at(static_cast<size_t>(index)).text = text ? text : "";
}

const char* CBurnFilesArray::GetEntryText(int index) { return m_entries.at(static_cast<size_t>(index)).text; }
